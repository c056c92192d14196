/*
 * Checks that a LogCapture finds messages by level and text, that a raised level drops quieter
 * messages, and that level names parse into the enum.
 */
#include "core/log.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Log, CaptureSeesMessagesAtTheirLevels) {
    LogCapture cap;
    log::info("hello");
    log::error("No save file found in /x");
    EXPECT_TRUE(cap.contains(LogLevel::Info, "hello"));
    // Part of the message is enough for a match; the path after it is left out.
    EXPECT_TRUE(cap.contains(LogLevel::Error, "No save file"));
    EXPECT_FALSE(cap.contains(LogLevel::Warning, "hello"));
}

TEST(Log, LevelFiltersQuieterMessages) {
    LogCapture cap;
    log::setLevel(LogLevel::Warning);
    log::info("dropped");
    log::warning("kept");
    EXPECT_FALSE(cap.contains("dropped"));
    EXPECT_TRUE(cap.contains("kept"));
}

TEST(Log, LevelNamesParse) {
    LogLevel l{};
    EXPECT_TRUE(log::parseLevel("warning", l));
    EXPECT_EQ(l, LogLevel::Warning);
    EXPECT_FALSE(log::parseLevel("loud", l));
}
