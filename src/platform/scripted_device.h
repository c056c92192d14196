#pragma once
// Device services for tests: fixed answers, and a record of what the game asked.

#include "platform/device_services.h"
#include "platform/url_check.h"

#include <vector>

namespace platform {

class ScriptedDeviceServices : public DeviceServices {
public:
    std::filesystem::path dataDir;
    std::string dateTime = "6/5/2024 1:04:09 PM";
    int frameRate = kPlatformDefaultFrameRate;
    int vSync = 1;
    int cacheClears = 0;
    int quits = 0;
    std::vector<std::string> openedUrls; // only those that passed the check

    std::filesystem::path dataDirectory() const override { return dataDir; }
    void setTargetFrameRate(int framesPerSecond) override { frameRate = framesPerSecond; }
    int targetFrameRate() const override { return frameRate; }
    void setVSyncCount(int count) override { vSync = count; }
    int vSyncCount() const override { return vSync; }
    void clearDownloadCache() override { ++cacheClears; }
    bool openUrl(const std::string& url) override {
        if (!isBrowsableUrl(url)) return false;
        openedUrls.push_back(url);
        return true;
    }
    void quit() override { ++quits; }
    std::string localDateTime() const override { return dateTime; }
};

} // namespace platform
