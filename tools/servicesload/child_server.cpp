#include "child_server.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace servicesload {

ChildServer::~ChildServer() {
    if (pid_ > 0) kill();
}

bool ChildServer::start(std::string& why) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        why = "no pipe";
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program_.c_str()));
        for (auto& a : args_)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program_.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::string marker = "serving ";
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[512];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, n);
        auto at = text.find(marker);
        auto end = at == std::string::npos ? std::string::npos : text.find(' ', at + marker.size());
        if (end != std::string::npos) {
            url_ = text.substr(at + marker.size(), end - at - marker.size());
            close(out[0]); // the server writes nothing more to stdout
            return true;
        }
    }
    close(out[0]);
    why = "the server did not start: " + text;
    kill();
    return false;
}

void ChildServer::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int ChildServer::terminate() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace servicesload
