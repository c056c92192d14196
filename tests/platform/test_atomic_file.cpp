// Whole-file reads and replacements of the platform's own files (the cloud's account and slots,
// the device file): only regular files are read or replaced, and nothing is waited on.

#include "platform/atomic_file.h"
#include "temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, WhatIsNotARegularFileIsNeitherWaitedOnNorReplaced) {
    platform::test::TempDir dir;
    const fs::path fifo = dir / "account.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(platform::readWholeFile(fifo));
    std::string error;
    EXPECT_FALSE(platform::writeFileAtomically(fifo, std::string_view("{}"), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);

    const fs::path device = dir / "device.json";
    fs::create_symlink("/dev/null", device);
    EXPECT_FALSE(platform::writeFileAtomically(device, std::string_view("{}"), error));
    EXPECT_TRUE(fs::is_symlink(device));
}

TEST(AtomicFile, ALinkPlantedUnderTheTemporaryNameIsNotWrittenThrough) {
    platform::test::TempDir dir;
    const fs::path file = dir / "slot.bin", victim = dir / "victim";
    std::ofstream(victim) << "keep me";
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    fs::create_symlink(victim, temp);
    std::string error;
    ASSERT_TRUE(platform::writeFileAtomically(file, std::string_view("new"), error)) << error;
    EXPECT_EQ(platform::readWholeFile(file), "new");
    EXPECT_EQ(platform::readWholeFile(victim), "keep me");
}

} // namespace
