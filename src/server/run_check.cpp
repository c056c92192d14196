#include "server/run_check.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace server {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves terabytes of address space: its builds run without a memory limit.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// More than any verdict: the rest of a chatty or hostile child's output is dropped.
constexpr std::size_t kMaxOutput = 16 * 1024;

bool number(std::string_view text, std::int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void limit(int resource, rlim_t value) {
    rlimit r{value, value};
    ::setrlimit(resource, &r);
}

// A refusal for the content folders: a run of other content is refused by every folder but its own.
bool aboutContent(const RunProof& p) {
    return p.reason.rfind("recorded with other content", 0) == 0;
}

} // namespace

RunProof readVerdict(int status, const std::string& output) {
    RunProof p;
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        p.reason = sig == SIGXCPU || sig == SIGKILL ? "the run took longer to check than the server allows"
                                                    : "the run could not be checked (its replay failed)";
        return p;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto eol = output.find('\n');
    const std::string line = output.substr(0, eol);
    if (code == 2) {
        const auto at = line.find(": refused: ");
        p.reason = at == std::string::npos ? "the run is refused" : line.substr(at + 11);
        return p;
    }
    if (code != 0 || line.rfind("verified ", 0) != 0) {
        p.reason = "the run could not be checked (its replay failed)";
        return p;
    }
    // "verified FILE scene=S height=H coins=C frames=F [wall=Wms] [account=A]"; the file is ours.
    bool sawHeight = false, sawFrames = false;
    std::size_t at = line.find(' ', 9);
    while (at != std::string::npos) {
        const std::size_t start = at + 1;
        at = line.find(' ', start);
        const std::string_view word =
            std::string_view(line).substr(start, at == std::string::npos ? std::string::npos : at - start);
        const auto eq = word.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = word.substr(0, eq), value = word.substr(eq + 1);
        if (key == "scene")
            p.scene = value;
        else if (key == "height")
            sawHeight = number(value, p.height);
        else if (key == "frames")
            sawFrames = number(value, p.frames);
        else if (key == "wall" && value.size() > 2 && value.substr(value.size() - 2) == "ms")
            number(value.substr(0, value.size() - 2), p.wallMs);
        else if (key == "account")
            p.account = value;
    }
    if (!sawHeight || !sawFrames) {
        p.reason = "the run could not be checked (its replay failed)";
        return p;
    }
    p.proven = true;
    return p;
}

RunCheck::RunCheck(RunCheckConfig config) : config_(std::move(config)) {
    if (config_.parallel <= 0)
        config_.parallel = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lavaclimb-runs-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for checking runs: " +
                                 std::string(std::strerror(errno)));
    folder_ = pattern;
}

RunCheck::~RunCheck() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

RunProof RunCheck::check(std::string_view runFile) {
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return running_ < config_.parallel; });
        ++running_;
    }
    struct Release {
        RunCheck& c;
        ~Release() {
            std::lock_guard lock(c.mutex_);
            --c.running_;
            c.freed_.notify_one();
        }
    } release{*this};

    std::string file = folder_ + "/run-XXXXXX";
    const int fd = ::mkostemp(file.data(), O_CLOEXEC); // mode 0600
    if (fd < 0) return {false, "the run could not be checked now; try again", {}, 0, 0, -1, {}};
    const bool written = writeAll(fd, runFile);
    ::close(fd);
    RunProof proof;
    if (!written) {
        proof.reason = "the run could not be checked now; try again";
    } else if (config_.contentDirs.empty()) {
        proof = checkWith(file, nullptr);
    } else {
        // The first folder that proves it; else the refusal that is not merely of another folder.
        std::optional<RunProof> refused;
        for (const auto& dir : config_.contentDirs) {
            RunProof p = checkWith(file, &dir);
            if (p.proven || !aboutContent(p)) {
                proof = std::move(p);
                refused.reset();
                break;
            }
            if (!refused) refused = std::move(p);
        }
        if (refused) proof = std::move(*refused);
    }
    ::unlink(file.c_str());
    return proof;
}

RunProof RunCheck::checkWith(const std::string& file, const std::string* contentDir) {
    // Everything the child needs is made before the fork: it only calls what is safe there.
    std::vector<std::string> args{config_.program, "--verify", file};
    if (contentDir) {
        args.emplace_back("--content-dir");
        args.push_back(*contentDir);
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const rlim_t cpu = static_cast<rlim_t>(config_.cpuSeconds);
    const rlim_t memory = static_cast<rlim_t>(config_.memoryBytes);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return {false, "the run could not be checked now; try again", {}, 0, 0, -1, {}};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return {false, "the run could not be checked now; try again", {}, 0, 0, -1, {}};
    }
    if (pid == 0) {
        // The server's blocked and ignored signals are not the verifier's.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        const int nul = ::open("/dev/null", O_RDONLY);
        if (nul >= 0) ::dup2(nul, 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        limit(RLIMIT_CPU, cpu);
        if (memory > 0 && !kAddressSanitizer) limit(RLIMIT_AS, memory);
        limit(RLIMIT_CORE, 0);
        limit(RLIMIT_NOFILE, 64);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);

    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(config_.wallSeconds);
    bool killed = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            killed = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (output.size() < kMaxOutput) output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    // A child that closed its output may still run: it gets what is left of its time.
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, killed ? 0 : WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            killed = true;
        } else if (done == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (killed) return {false, "the run took longer to check than the server allows", {}, 0, 0, -1, {}};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return {false, "the run could not be checked now; try again", {}, 0, 0, -1, {}};
    return readVerdict(status, output);
}

} // namespace server
