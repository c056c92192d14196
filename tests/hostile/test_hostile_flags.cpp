// Hostile flags: files handed to --input and --update-offer that are folders, endless or huge are
// refused with one line (an input script: exit 2) or ignored with a warning (an update offer).

#include "hostile_support.h"
#include "platform/data_lock.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace hostile {
namespace {

namespace fs = std::filesystem;

struct FlagCase {
    const char* name;
    std::string args; // {dir} stands for a folder in the sandbox, {big} for a 1 GiB sparse file, {fifo}
                      // for a FIFO nothing writes to
    int code;
    const char* says;
};

class HostileFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(HostileFlags, AreRefusedOrIgnoredWithOneLine) {
    const FlagCase& c = GetParam();
    Sandbox box;
    box.write("scenes/Hostile.json", R"({"entities": []})");
    const fs::path big = box.root() / "big";
    std::ofstream(big).put('\n');
    fs::resize_file(big, 1u << 30);
    const fs::path fifo = box.root() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string args = c.args;
    for (auto [key, value] : {std::pair<std::string, std::string>{"{dir}", box.root().string()},
                              {"{big}", big.string()},
                              {"{fifo}", fifo.string()}})
        if (auto at = args.find(key); at != std::string::npos) args.replace(at, key.size(), value);
    const Outcome game = runGame(box, "--scene Hostile " + args);
    EXPECT_EQ(game.code, c.code) << game.output;
    EXPECT_NE(game.output.find(c.says), std::string::npos) << game.output;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, HostileFlags,
    ::testing::Values(
        FlagCase{"InputIsAFolder", "--input {dir}", 2, "is a folder, not an input script"},
        FlagCase{"InputNeverEnds", "--input /dev/zero", 2, "is not a regular file, not an input script"},
        FlagCase{"InputIsHuge", "--input {big}", 2, "larger than 16777216 bytes"},
        FlagCase{"OfferNeverEnds", "--update-offer /dev/zero", 0,
                 "Ignoring the update offer /dev/zero: not a regular file"},
        FlagCase{"OfferIsHuge", "--update-offer {big}", 0, "larger than 65536 bytes"},
        FlagCase{"OfferIsAFolder", "--update-offer {dir}", 0, "not a regular file"},
        FlagCase{"InputIsAFifo", "--input {fifo}", 2, "is not a regular file, not an input script"},
        FlagCase{"OfferIsAFifo", "--update-offer {fifo}", 0, "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hostile

namespace hostile {
namespace {

TEST(HostileData, ASecondGameOnTheSameDataFolderIsRefusedWithOneLine) {
    Sandbox box;
    box.write("scenes/Hostile.json", R"({"entities": []})");
    platform::DataLock first(box.data());
    ASSERT_TRUE(first.held()) << first.error();
    const Outcome second = runGame(box, "--scene Hostile");
    EXPECT_EQ(second.code, 2) << second.output;
    EXPECT_NE(second.output.find("is in use by another Lava Climb"), std::string::npos) << second.output;
    EXPECT_FALSE(std::filesystem::exists(box.data() / "savingplayer.issou"));
}

} // namespace
} // namespace hostile
