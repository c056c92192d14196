// lavaclimb-services: the game's online services (accounts, cloud saves, leaderboards and
// achievements) over HTTP with JSON, stored in SQLite or PostgreSQL.

#include "core/log.h"
#include "server/options.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = server::parseOptions(args, std::getenv("LAVACLIMB_SERVICES_POSTGRES"), error);
    if (!options) {
        std::cerr << "lavaclimb-services: " << error << "\n" << server::usage();
        return 2;
    }
    if (options->help) {
        std::cout << server::usage();
        return 0;
    }
    if (options->version) {
        std::cout << "lavaclimb-services 0.1.0\n";
        return 0;
    }
    core::log::setLevel(options->logLevel);
    // The game installed or built beside the server replays the runs, unless told otherwise.
    if (options->host.runCheck.program.empty()) {
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) options->host.runCheck.program = (self.parent_path() / "lavaclimb").string();
    }

    // The signals that end the server are taken by this thread alone, so a stop is orderly:
    // answers in flight are finished and the database is closed.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        server::Host host(options->host);
        host.start();
        std::cout << "lavaclimb-services: serving " << host.url() << " (" << host.describeStore()
                  << ", schema " << host.services().schemaVersion << ")" << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
        core::log::info("lavaclimb-services: stopping");
        host.stop();
    } catch (const std::exception& e) {
        std::cerr << "lavaclimb-services: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
