#include "climbbot/workers.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace climbbot {

namespace {
bool writeAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string readAll(int fd) {
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}
} // namespace

std::vector<std::string> inWorkers(int jobs, std::size_t count,
                                   const std::function<std::string(std::size_t)>& work) {
    std::vector<std::string> out(count);
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = work(i);
        return out;
    }
    struct Child {
        pid_t pid;
        int fd;
    };
    std::vector<Child> children;
    std::fflush(nullptr);
    for (int k = 0; k < jobs && static_cast<std::size_t>(k) < count; ++k) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // Each item as its index, its length and its text, so the parent can tell them apart.
            for (std::size_t i = static_cast<std::size_t>(k); i < count;
                 i += static_cast<std::size_t>(jobs)) {
                const std::string text = work(i);
                if (!writeAll(fds[1], std::to_string(i) + " " + std::to_string(text.size()) + "\n" + text))
                    break;
            }
            ::close(fds[1]);
            std::fflush(nullptr);
            ::_exit(0);
        }
        ::close(fds[1]);
        children.push_back({pid, fds[0]});
    }
    if (children.empty()) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = work(i);
        return out;
    }
    // Read every pipe through before waiting, one at a time: a child blocks only on its own pipe,
    // which is read to its end.
    for (const Child& c : children) {
        const std::string all = readAll(c.fd);
        ::close(c.fd);
        size_t at = 0;
        while (at < all.size()) {
            const size_t nl = all.find('\n', at);
            if (nl == std::string::npos) break;
            std::size_t index = 0, length = 0;
            if (std::sscanf(all.c_str() + at, "%zu %zu", &index, &length) != 2) break;
            if (nl + 1 + length > all.size() || index >= count) break;
            out[index] = all.substr(nl + 1, length);
            at = nl + 1 + length;
        }
        int status = 0;
        ::waitpid(c.pid, &status, 0);
    }
    return out;
}

} // namespace climbbot
