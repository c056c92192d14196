#pragma once
// The command line of lavaclimb-services.

#include "core/log.h"
#include "server/host.h"

#include <optional>
#include <vector>

namespace server {

struct Options {
    HostConfig host;
    bool help = false;
    bool version = false;
    core::LogLevel logLevel = core::LogLevel::Info;
};

// Parses argv (without the program name); on a mistake, nothing and `error` says what.
// LAVACLIMB_SERVICES_POSTGRES stands in for --postgres when it is not given.
std::optional<Options> parseOptions(const std::vector<std::string>& args, const char* postgresFromEnv,
                                    std::string& error);
const char* usage();

} // namespace server
