#pragma once
// The device services of a desktop: SDL's preference path, the browser through SDL_OpenURL, quit
// and restart through hooks the app sets, the clock of the machine and the regional form of the
// user's environment.

#include "platform/device_services.h"
#include "platform/regional_time.h"

#include <ctime>
#include <functional>
#include <optional>

namespace platform {

struct LocalDeviceConfig {
    // Where the save files live; empty takes SDL_GetPrefPath's.
    std::filesystem::path dataDirectory;
    // Called by quit(); the app ends its loop. Unset: quitting is logged and ignored.
    std::function<void()> quitHook;
    // Hands a checked address to the browser; unset: SDL_OpenURL.
    std::function<bool(const std::string&)> browser;
    // The clock and the regional form; unset: the machine's and the environment's.
    std::function<std::time_t()> clock;
    std::optional<RegionalFormat> region;
};

// The data directory SDL gives this game ("…/lavaclimb/LavaClimb/"); empty when it cannot.
std::filesystem::path defaultDataDirectory();

class LocalDeviceServices : public DeviceServices {
public:
    explicit LocalDeviceServices(LocalDeviceConfig config);

    std::filesystem::path dataDirectory() const override { return dataDirectory_; }
    void setTargetFrameRate(int framesPerSecond) override { frameRate_ = framesPerSecond; }
    int targetFrameRate() const override { return frameRate_; }
    void setVSyncCount(int count) override { vSync_ = count; }
    int vSyncCount() const override { return vSync_; }
    // The download cache is the folder "cache" of the data directory.
    void clearDownloadCache() override;
    bool openUrl(const std::string& url) override;
    void quit() override;
    std::string localDateTime() const override;

    std::filesystem::path downloadCacheDirectory() const { return dataDirectory_ / "cache"; }

private:
    LocalDeviceConfig config_;
    std::filesystem::path dataDirectory_;
    RegionalFormat region_;
    int frameRate_ = kPlatformDefaultFrameRate;
    int vSync_ = 1;
};

} // namespace platform
