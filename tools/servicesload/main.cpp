// services-load: load and reliability runs against lavaclimb-services.
//   services-load load --url URL [--clients 200] [--seconds 60] [--rate REQUESTS_A_SECOND]
//   services-load seed-board (--data FILE | --postgres CONNINFO) [--players 1000000] [--sampled 1000]
//   services-load board --url URL [--players 1000000] [--sampled 1000] [--clients 8] [--requests 20000]
//   services-load crash --program PATH --data FILE [--commits 1000] [--seed N]
//   services-load db-restarts --url URL --restart-command CMD [--restarts 3] [--clients 16] [--seconds 30]
// Each prints its figures and exits 1 when a goal of correctness (no errors, nothing lost) fails.

#include "runs.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, std::string> flags(int argc, char** argv) {
    std::map<std::string, std::string> f;
    for (int i = 2; i + 1 < argc; i += 2)
        f[argv[i]] = argv[i + 1];
    return f;
}

std::string flag(const std::map<std::string, std::string>& f, const std::string& name,
                 const std::string& fallback) {
    auto it = f.find(name);
    return it == f.end() ? fallback : it->second;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: services-load load|seed-board|board|crash|db-restarts [--flag value]...\n");
        return 2;
    }
    std::string run = argv[1];
    auto f = flags(argc, argv);
    try {
        if (run == "load") {
            auto errors = servicesload::runLoad(flag(f, "--url", ""), std::stoi(flag(f, "--clients", "200")),
                                                std::stoi(flag(f, "--seconds", "60")),
                                                std::stod(flag(f, "--rate", "0")));
            return errors == 0 ? 0 : 1;
        }
        if (run == "seed-board") {
            servicesload::seedBoard(flag(f, "--data", ""), flag(f, "--postgres", ""),
                                    std::stoll(flag(f, "--players", "1000000")),
                                    std::stoi(flag(f, "--sampled", "1000")));
            return 0;
        }
        if (run == "board") {
            servicesload::runBoard(flag(f, "--url", ""), std::stoll(flag(f, "--players", "1000000")),
                                   std::stoi(flag(f, "--sampled", "1000")),
                                   std::stoi(flag(f, "--clients", "8")),
                                   std::stoi(flag(f, "--requests", "20000")));
            return 0;
        }
        if (run == "crash") {
            auto r = servicesload::runCrashCommits(flag(f, "--program", ""),
                                                   {"--data", flag(f, "--data", ""), "--port", "0",
                                                    "--threads", "4", "--rate-address", "0", "--rate-account",
                                                    "0", "--log-level", "error"},
                                                   std::stoi(flag(f, "--commits", "1000")),
                                                   static_cast<unsigned>(std::stoul(flag(f, "--seed", "1"))));
            std::printf("commits attempted %d, acknowledged %d, kills %d, slot checks %d, lost %d, torn %d\n",
                        r.attempted, r.acknowledged, r.kills, r.checks, r.lost, r.torn);
            if (!r.firstProblem.empty()) std::printf("first problem: %s\n", r.firstProblem.c_str());
            return r.lost + r.torn == 0 && r.firstProblem.empty() ? 0 : 1;
        }
        if (run == "db-restarts") {
            auto r = servicesload::runDatabaseRestarts(
                flag(f, "--url", ""), std::stoi(flag(f, "--clients", "16")),
                std::stoi(flag(f, "--seconds", "30")), flag(f, "--restart-command", "true"),
                std::stoi(flag(f, "--restarts", "3")));
            std::printf(
                "writes %lld, acknowledged %lld, retries %lld (503 answers %lld), database restarts %lld, "
                "lost %lld\n",
                static_cast<long long>(r.writes), static_cast<long long>(r.acknowledged),
                static_cast<long long>(r.retries), static_cast<long long>(r.unavailable),
                static_cast<long long>(r.restarts), static_cast<long long>(r.lost));
            if (!r.firstProblem.empty()) std::printf("first problem: %s\n", r.firstProblem.c_str());
            return r.lost == 0 && r.firstProblem.empty() ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "services-load: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "services-load: unknown run %s\n", run.c_str());
    return 2;
}
