#pragma once
// A lavaclimb-services process started by a tool or a test: its URL read from the line it prints
// when it serves, stopped politely or killed outright.

#include <string>
#include <vector>

namespace servicesload {

class ChildServer {
public:
    ChildServer(std::string program, std::vector<std::string> args)
        : program_(std::move(program)), args_(std::move(args)) {}
    ~ChildServer();
    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    // Starts the program and waits (up to 30 s) for it to serve; false, with its output, on failure.
    bool start(std::string& why);
    void kill();     // SIGKILL: no chance to finish anything
    int terminate(); // SIGTERM, then its exit status
    bool running() const { return pid_ > 0; }
    const std::string& url() const { return url_; }

private:
    std::string program_;
    std::vector<std::string> args_;
    int pid_ = -1;
    std::string url_;
};

} // namespace servicesload
