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

namespace hostile {
namespace {

// What the game writes (--record, --screenshot) replaces only a regular file, and a write that
// fails (a full device, a full disk) is reported with exit 1 and leaves the old file.
struct WriteCase {
    const char* name;
    std::string args; // {file} stands for a picture already there, {fifo} for a FIFO
    int fullDisk;     // when not -1, the game may write no file past this many KiB, as on a full disk
    const char* says;
};

class HostileWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(HostileWrites, FailWithExitOneAndLeaveWhatWasThere) {
    const WriteCase& c = GetParam();
    Sandbox box;
    box.write("scenes/Hostile.json", R"({"entities": []})");
    const fs::path old = box.root() / "old.png", fifo = box.root() / "fifo";
    std::ofstream(old) << "the old picture";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string args = c.args;
    for (auto [key, value] :
         {std::pair<std::string, std::string>{"{file}", old.string()}, {"{fifo}", fifo.string()}})
        if (auto at = args.find(key); at != std::string::npos) args.replace(at, key.size(), value);
    const std::string common = " --headless --frames 3 --log-level warning --content-dir " +
                               box.content().string() + " --data-dir " + box.data().string() +
                               " --scene Hostile ";
    const std::string limit =
        "-c 'trap \"\" XFSZ; ulimit -f " + std::to_string(c.fullDisk) + "; exec \"$0\" \"$@\"' ";
    const Outcome game = c.fullDisk >= 0 ? run("sh", limit + LC_GAME_BINARY + common + args)
                                         : run(LC_GAME_BINARY, common + args);
    EXPECT_EQ(game.code, 1) << game.output;
    EXPECT_NE(game.output.find(c.says), std::string::npos) << game.output;
    std::ifstream in(old);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old picture");
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, HostileWrites,
    ::testing::Values(
        WriteCase{"ScreenshotToAFullDevice", "--screenshot /dev/full", -1, "/dev/full is not a regular file"},
        WriteCase{"ScreenshotToAFifo", "--screenshot {fifo}", -1, "is not a regular file"},
        WriteCase{"ScreenshotOnAFullDisk", "--screenshot {file}", 1, "File too large"},
        WriteCase{"RecordOverADevice", "--record /dev/null", -1, "/dev/null is not a regular file"},
        WriteCase{"RecordToAFullDevice", "--record /dev/full", -1, "/dev/full is not a regular file"},
        WriteCase{"RecordToAFifo", "--record {fifo}", -1, "is not a regular file"},
        WriteCase{"RecordOnAFullDisk", "--record {file}", 0, "cannot write the run file"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hostile

namespace hostile {
namespace {

// Whatever an input script asks of the pointer, the run file recorded from it plays back.
TEST(HostileRuns, ARunRecordedFromFarPointerPositionsPlaysBack) {
    Sandbox box;
    box.write("scenes/Hostile.json", R"({"entities": []})");
    const fs::path script = box.root() / "far.txt", run = box.root() / "far.run";
    std::ofstream(script) << "0 0 0\n1 1 0 1e30 -1e30\n2 0 0 -3e38 5e6\n3 1 1 100 100\n";
    const Outcome recorded =
        runGame(box, "--scene Hostile --input " + script.string() + " --record " + run.string());
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    const Outcome replayed = hostile::run(
        LC_GAME_BINARY, "--headless --content-dir " + box.content().string() + " --replay " + run.string());
    EXPECT_EQ(replayed.code, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("summary scene=Hostile"), std::string::npos) << replayed.output;
}

} // namespace
} // namespace hostile

namespace hostile {
namespace {

// Saves under faults, as the game meets them: what is at the save's path is never waited on or
// replaced, and a disk that takes no more bytes loses nothing that was saved.
TEST(HostileData, AFifoForThePlayerFileNeitherHangsTheGameNorIsReplaced) {
    Sandbox box;
    box.write("scenes/Hostile.json", R"({"entities": []})");
    const fs::path player = box.data() / "savingplayer.issou";
    ASSERT_EQ(::mkfifo(player.c_str(), 0644), 0);
    const Outcome game = runGame(box, "--frames 30"); // the boot's first-run step saves
    EXPECT_EQ(game.code, 0) << game.output;
    EXPECT_EQ(fs::status(player).type(), fs::file_type::fifo);
}

TEST(HostileData, ADiskThatTakesNoMoreBytesLeavesTheSavesAsTheyWere) {
    Sandbox box;
    box.write("scenes/Hostile.json", R"({"entities": []})");
    ASSERT_EQ(runGame(box, "--frames 30").code, 0); // the first run saves both records
    const fs::path player = box.data() / "savingplayer.issou";
    ASSERT_TRUE(fs::is_regular_file(player));
    std::ifstream before(player, std::ios::binary);
    const std::string saved(std::istreambuf_iterator<char>(before), {});
    // The next launch makes the missing settings file again, on a disk that is now full.
    fs::remove(box.data() / "savingsettings.issou");
    const std::string args = " --headless --frames 30 --content-dir " + box.content().string() +
                             " --data-dir " + box.data().string();
    const Outcome full =
        run("sh", "-c 'trap \"\" XFSZ; ulimit -f 0; exec \"$0\" \"$@\"' " LC_GAME_BINARY + args);
    EXPECT_EQ(full.code, 0) << full.output;
    EXPECT_NE(full.output.find("Could not save"), std::string::npos) << full.output;
    std::ifstream after(player, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), saved);
    for (const auto& f : fs::directory_iterator(box.data()))
        EXPECT_EQ(f.path().string().find(".tmp"), std::string::npos) << f.path();
}

} // namespace
} // namespace hostile
