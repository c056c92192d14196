#include "platform/local_device.h"

#include "core/log.h"
#include "platform/url_check.h"

#include <SDL.h>

namespace platform {

namespace {
// An address fit for a log line: no control characters, not too long.
std::string printable(const std::string& url) {
    std::string out = url.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}
} // namespace

std::filesystem::path defaultDataDirectory() {
    char* path = SDL_GetPrefPath("lavaclimb", "LavaClimb");
    if (!path) return {};
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

LocalDeviceServices::LocalDeviceServices(LocalDeviceConfig config) : config_(std::move(config)) {
    dataDirectory_ = config_.dataDirectory.empty() ? defaultDataDirectory() : config_.dataDirectory;
    if (dataDirectory_.empty()) core::log::error(std::string("No data directory: ") + SDL_GetError());
    region_ = config_.region ? *config_.region : regionalFormatFromEnvironment();
}

void LocalDeviceServices::clearDownloadCache() {
    if (dataDirectory_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(downloadCacheDirectory(), ec);
    if (ec) core::log::warning("Could not clear the download cache: " + ec.message());
}

bool LocalDeviceServices::openUrl(const std::string& url) {
    if (!isBrowsableUrl(url)) {
        core::log::warning("Refused to open \"" + printable(url) + "\": only http and https addresses open");
        return false;
    }
    if (config_.browser) return config_.browser(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        core::log::warning("Could not open " + printable(url) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void LocalDeviceServices::quit() {
    if (config_.quitHook)
        config_.quitHook();
    else
        core::log::info("Quit asked, but nothing here can close the game");
}

std::string LocalDeviceServices::localDateTime() const {
    std::time_t now = config_.clock ? config_.clock() : std::time(nullptr);
    return formatGeneralDateTime(toLocalDateTime(now), region_);
}

} // namespace platform
