#pragma once
// Device services: what the game asks of the device it runs on.

#include "core/log.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The target frame rate that means "the platform's own rate, no target".
inline constexpr int kPlatformDefaultFrameRate = -1;

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // The persistent data directory; the save files live here.
    virtual std::filesystem::path dataDirectory() const = 0;

    // Frames per second the loop aims for; kPlatformDefaultFrameRate for none. The loop reads it.
    virtual void setTargetFrameRate(int framesPerSecond) = 0;
    virtual int targetFrameRate() const = 0;
    // Vertical-sync count: 0 lets the target frame rate apply, n waits for every n-th refresh.
    virtual void setVSyncCount(int count) = 0;
    virtual int vSyncCount() const = 0;

    // Removes everything the game downloaded and cached; the save files are not touched.
    virtual void clearDownloadCache() = 0;
    // Opens an http or https address in the browser; anything else is refused with a warning.
    // True when the address was handed to the browser.
    virtual bool openUrl(const std::string& url) = 0;
    // Asks the application to close at the end of the frame.
    virtual void quit() = 0;

    // The local date and time in the device's regional general form: short date, then long time.
    virtual std::string localDateTime() const = 0;

    // The console log, at three levels.
    virtual void log(core::LogLevel level, std::string_view message) { core::log::write(level, message); }
};

} // namespace platform
