#pragma once
// The command line of lavaclimb.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string dataDir;
    std::string cloudDir;
    std::string scene;
    bool headless = false;
    std::optional<long long> frames;
    std::uint64_t seed = 1;
    std::string input;
    std::string screenshot;
    std::string logLevel = "info";
    std::string contentDir;
    bool help = false;
};

// Parses argv; on a bad flag returns nothing and sets error to one line saying why.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usage();

} // namespace app
