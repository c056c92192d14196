// Save files on disk: whole-file reads with a size bound, atomic replacement, bad files kept aside.

#include "core/log.h"
#include "state/save_file.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace lc;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes contents(const std::string& path) {
    auto r = savefile::read(path);
    EXPECT_EQ(r.status, savefile::ReadStatus::Ok) << r.error;
    return r.bytes;
}

} // namespace

TEST(SaveFile, ReplacingWritesTheWholeNewContentAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const std::string path = dir.file("save");
    put(path, "a much longer old content");
    std::string error;
    ASSERT_TRUE(savefile::replace(path, bytesOf("new"), error)) << error;
    EXPECT_EQ(contents(path), bytesOf("new"));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

TEST(SaveFile, AReplaceThatCannotWriteLeavesTheOldFile) {
    test::TempDir dir;
    const std::string path = dir.file("save");
    put(path, "old");
    fs::create_directory(path + ".tmp"); // the temporary file cannot be made
    std::string error;
    EXPECT_FALSE(savefile::replace(path, bytesOf("new"), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    EXPECT_EQ(contents(path), bytesOf("old"));

    EXPECT_FALSE(savefile::replace(dir.file("no/such/dir/save"), bytesOf("new"), error));
}

TEST(SaveFile, ReadingTellsMissingFromUnreadableAndBoundsTheSize) {
    test::TempDir dir;
    EXPECT_EQ(savefile::read(dir.file("none")).status, savefile::ReadStatus::Missing);

    put(dir.file("big"), std::string(2000, 'x'));
    auto big = savefile::read(dir.file("big"), 1000);
    EXPECT_EQ(big.status, savefile::ReadStatus::Failed);
    EXPECT_NE(big.error.find("over the limit"), std::string::npos);
    EXPECT_TRUE(big.bytes.empty());

    // A directory says nothing about damage: it is unavailable, not bad.
    EXPECT_EQ(savefile::read(dir.path().string()).status, savefile::ReadStatus::Unavailable);
    put(dir.file("empty"), "");
    auto empty = savefile::read(dir.file("empty"));
    EXPECT_EQ(empty.status, savefile::ReadStatus::Ok);
    EXPECT_TRUE(empty.bytes.empty());
}

TEST(SaveFile, MovingABadFileAsideNeverOverwritesAnEarlierOne) {
    test::TempDir dir;
    const std::string path = dir.file("save");
    std::string error;
    for (const char* text : {"first", "second", "third"}) {
        put(path, text);
        ASSERT_TRUE(savefile::moveAside(path, error).has_value()) << error;
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(contents(path + ".bad1"), bytesOf("first"));
    EXPECT_EQ(contents(path + ".bad2"), bytesOf("second"));
    EXPECT_EQ(contents(path + ".bad3"), bytesOf("third"));

    put(path, "fourth");
    const auto kept = savefile::keepAside(path, bytesOf("fourth"), error);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, path + ".bad4");
    EXPECT_TRUE(fs::exists(path));
}

// A save killed after making its temporary file and before renaming it leaves "save.tmp" behind;
// the next save or load of that file removes it and says so.
struct Leftover {
    const char* name;
    bool save; // the next touch is a save (else a load)
};

class SaveFileLeftover : public ::testing::TestWithParam<Leftover> {};

TEST_P(SaveFileLeftover, ALeftoverTemporaryFileIsRemovedWithALogLine) {
    test::TempDir dir;
    const std::string path = dir.file("save");
    put(path, "old");
    put(path + ".tmp", "half a new sa");
    core::LogCapture log;
    if (GetParam().save) {
        std::string error;
        ASSERT_TRUE(savefile::replace(path, bytesOf("new"), error)) << error;
        EXPECT_EQ(contents(path), bytesOf("new"));
    } else {
        EXPECT_EQ(contents(path), bytesOf("old")) << "the save file itself is untouched";
    }
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(log.contains("left over from a save that was cut off"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

INSTANTIATE_TEST_SUITE_P(SaveFile, SaveFileLeftover,
                         ::testing::Values(Leftover{"AtTheNextSave", true}, Leftover{"AtTheNextLoad", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFile, ALoadWithNothingLeftOverSaysNothing) {
    test::TempDir dir;
    const std::string path = dir.file("save");
    put(path, "old");
    core::LogCapture log;
    contents(path);
    EXPECT_TRUE(log.entries().empty());
}

// Only a regular file is replaced: whatever else sits at the path stays as it is.
struct Target {
    const char* name;
    void (*make)(const std::string& path);
};

class SaveFileTarget : public ::testing::TestWithParam<Target> {};

TEST_P(SaveFileTarget, WhatIsNotARegularFileIsNotReplaced) {
    test::TempDir dir;
    const std::string path = dir.file("save");
    GetParam().make(path);
    std::string error;
    EXPECT_FALSE(savefile::replace(path, bytesOf("new"), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(fs::is_regular_file(path));
    EXPECT_EQ(savefile::read(path).status, savefile::ReadStatus::Unavailable);
}

INSTANTIATE_TEST_SUITE_P(
    SaveFile, SaveFileTarget,
    ::testing::Values(Target{"ADevice", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
                      Target{"AFifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
                      Target{"AFolder", [](const std::string& p) { fs::create_directory(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFile, ALinkPlantedUnderTheTemporaryNameIsNotWrittenThrough) {
    test::TempDir dir;
    const std::string path = dir.file("save");
    const std::string victim = dir.file("victim");
    put(victim, "keep me");
    fs::create_symlink(victim, path + ".tmp");
    std::string error;
    ASSERT_TRUE(savefile::replace(path, bytesOf("new"), error)) << error;
    EXPECT_EQ(contents(path), bytesOf("new"));
    EXPECT_EQ(contents(victim), bytesOf("keep me"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
}

TEST(SaveFile, AFifoUnderTheTemporaryNameIsNotWaitedOn) {
    test::TempDir dir;
    const std::string path = dir.file("save");
    put(path, "old");
    ASSERT_EQ(::mkfifo((path + ".tmp").c_str(), 0644), 0);
    std::string error;
    EXPECT_FALSE(savefile::replace(path, bytesOf("new"), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(contents(path), bytesOf("old"));
}
