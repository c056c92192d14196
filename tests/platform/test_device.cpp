#include "core/log.h"
#include "platform/local_device.h"
#include "platform/regional_time.h"
#include "platform/url_check.h"
#include "temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

TEST(OpenUrl, OnlyHttpAndHttpsAddressesMayOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/lavaclimb", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://user@example.com:8080/x?y#z", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"market://details?id=x", false},
        {"/home/player/file.html", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nx", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isBrowsableUrl(c.url), c.opens) << c.url;
}

TEST(OpenUrl, TheDeviceRefusesAnotherSchemeWithAWarningAndNeverReachesTheBrowser) {
    core::LogCapture log;
    std::vector<std::string> opened;
    test::TempDir dir;
    LocalDeviceConfig config;
    config.dataDirectory = dir.path();
    config.browser = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    LocalDeviceServices device(config);
    EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "only http and https"));
    EXPECT_TRUE(device.openUrl("https://example.com/credits"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/credits"});
}

TEST(RegionalTime, TheGeneralFormIsShortDateThenLongTimeOfTheRegion) {
    LocalDateTime afternoon{2024, 6, 5, 13, 4, 9};
    LocalDateTime midnight{2024, 12, 25, 0, 0, 0};
    struct Case {
        const char* locale;
        LocalDateTime time;
        const char* text;
    };
    const Case cases[] = {
        {"en_US.UTF-8", afternoon, "6/5/2024 1:04:09 PM"},
        {"en_US.UTF-8", midnight, "12/25/2024 12:00:00 AM"},
        {"C", afternoon, "6/5/2024 1:04:09 PM"},
        {"", afternoon, "6/5/2024 1:04:09 PM"},
        {"en_GB.UTF-8", afternoon, "05/06/2024 13:04:09"},
        {"fr_FR.UTF-8", afternoon, "05/06/2024 13:04:09"},
        {"fr_CA", midnight, "25/12/2024 00:00:00"},
        {"de_DE@euro", afternoon, "05.06.2024 13:04:09"},
        {"ja_JP.UTF-8", afternoon, "2024/06/05 13:04:09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGeneralDateTime(c.time, regionalFormatFor(c.locale)), c.text) << c.locale;
}

TEST(RegionalTime, TheDeviceWritesItsClockInItsRegionsForm) {
    test::TempDir dir;
    LocalDeviceConfig config;
    config.dataDirectory = dir.path();
    std::time_t fixed = 1717592649; // a moment in June 2024
    config.clock = [fixed] { return fixed; };
    config.region = regionalFormatFor("en_US");
    LocalDeviceServices device(config);
    EXPECT_EQ(device.localDateTime(),
              formatGeneralDateTime(toLocalDateTime(fixed), regionalFormatFor("en_US")));
    EXPECT_EQ(device.localDateTime(), device.localDateTime());
}

TEST(Device, ClearingTheDownloadCacheLeavesTheSaveFiles) {
    test::TempDir dir;
    LocalDeviceConfig config;
    config.dataDirectory = dir.path();
    LocalDeviceServices device(config);
    std::filesystem::create_directories(device.downloadCacheDirectory() / "bundle");
    std::ofstream(device.downloadCacheDirectory() / "bundle" / "a.bin") << "x";
    std::ofstream(dir / "savingplayer.issou") << "save";
    device.clearDownloadCache();
    EXPECT_FALSE(std::filesystem::exists(device.downloadCacheDirectory()));
    EXPECT_TRUE(std::filesystem::exists(dir / "savingplayer.issou"));
}

TEST(Device, QuitGoesThroughTheHookAndTheFrameRateIsKeptForTheLoop) {
    test::TempDir dir;
    bool quit = false;
    LocalDeviceConfig config;
    config.dataDirectory = dir.path();
    config.quitHook = [&] { quit = true; };
    LocalDeviceServices device(config);
    EXPECT_EQ(device.dataDirectory(), dir.path());
    EXPECT_EQ(device.targetFrameRate(), kPlatformDefaultFrameRate);
    device.setVSyncCount(0);
    device.setTargetFrameRate(60);
    EXPECT_EQ(device.targetFrameRate(), 60);
    EXPECT_EQ(device.vSyncCount(), 0);
    device.quit();
    EXPECT_TRUE(quit);
}
