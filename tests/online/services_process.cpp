#include "services_process.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace online::test {

namespace {
// A port nobody listens on now: the kernel's pick for a socket bound to port 0.
int freePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}
} // namespace

std::string ServicesProcess::program() {
    if (const char* env = std::getenv("LAVACLIMB_SERVICES"); env && *env) return env;
#ifdef LC_SERVICES_PROGRAM
    return LC_SERVICES_PROGRAM;
#else
    return {};
#endif
}

std::string ServicesProcess::url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

bool ServicesProcess::start(std::string& why) {
    if (running()) return true;
    if (port_ == 0) port_ = freePort();
    std::string exe = program();
    if (exe.empty()) {
        why = "no lavaclimb-services to start";
        return false;
    }
    // What it prints goes to a file beside its database; it is ready once it says where it serves.
    std::filesystem::path said = dataFile_;
    said += ".out";
    std::error_code ec;
    std::filesystem::remove(said, ec);
    std::vector<std::string> args{exe,         "--data", dataFile_.string(),    "--host",
                                  "127.0.0.1", "--port", std::to_string(port_), "--log-level",
                                  "warning"};
    if (verifier_.empty()) {
        // The client's queue is what these tests follow: its scores go in as numbers, without runs.
        args.emplace_back("--unverified-scores");
    } else {
        args.insert(args.end(), {"--verifier", verifier_, "--content", contentDir_});
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    int failed = ::posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        why = "cannot start " + exe + ": " + std::strerror(failed);
        return false;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string text;
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream in(said);
        text.assign(std::istreambuf_iterator<char>(in), {});
        if (text.find("serving") != std::string::npos) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        ::usleep(20000);
    }
    why = "lavaclimb-services did not start: " + text;
    stop();
    return false;
}

void ServicesProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

} // namespace online::test

namespace online::test {

void ServicesProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

} // namespace online::test
