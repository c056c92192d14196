// The game binary's exit codes: 0 for a good headless run, 2 for bad flags, input or content.

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {

const std::string kGame = LC_GAME_BINARY;
const std::string kTestContent = LC_TEST_CONTENT_DIR;

// Each launch plays on a data folder of its own: the cases run side by side, and a game refuses
// a folder another one holds (and none of them should touch the tester's own saves).
int exitCode(const std::string& args) {
    const auto data =
        std::filesystem::temp_directory_path() / ("lc-test-cli-" + std::to_string(std::random_device{}()));
    const std::string command = kGame + " --data-dir '" + data.string() + "' " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct RunCase {
    // Becomes part of the test name, so it may hold only letters and digits.
    const char* name;
    std::string args;
    int code;
};

class CommandLine : public ::testing::TestWithParam<RunCase> {};

TEST_P(CommandLine, ExitsWithTheExpectedCode) {
    EXPECT_EQ(exitCode(GetParam().args), GetParam().code) << GetParam().args;
}

// The last case expects 1, not 2: its flags are in order, but the file to record into lies in a
// directory that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Game, CommandLine,
    ::testing::Values(
        RunCase{"GoodHeadlessRun", "--headless --frames 3", 0}, RunCase{"UnknownFlag", "--bogus", 2},
        RunCase{"HeadlessWithoutFrames", "--headless", 2},
        RunCase{"FramesNotANumber", "--headless --frames many", 2},
        RunCase{"MissingScene", "--headless --scene Nope --frames 1", 2},
        RunCase{"BadContent", "--headless --content-dir " + kTestContent + " --scene BadField --frames 1", 2},
        RunCase{"MissingInputScript", "--headless --frames 1 --input /nonexistent/input.txt", 2},
        RunCase{"RecordWithoutAFile", "--headless --frames 1 --record", 2},
        RunCase{"ReplayWithItsOwnScene", "--headless --replay /nonexistent.run --scene Volcano", 2},
        RunCase{"MissingRunFile", "--headless --replay /nonexistent/best.run", 2},
        RunCase{"RecordIntoNoFolder", "--headless --frames 1 --record /nonexistent/dir/run.txt", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Game, UnknownFlagPrintsUsage) {
    // popen reads standard output only, so error output is merged into it.
    FILE* p = popen((kGame + " --bogus 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    // Reads until nothing is left, as the usage text may exceed one buffer. The buffer has no
    // terminating zero, so the length n must go along.
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    // The exit code is not looked at here; the UnknownFlag case covers it.
    pclose(p);
    EXPECT_NE(out.find("unknown option --bogus"), std::string::npos) << out;
    EXPECT_NE(out.find("usage: lavaclimb"), std::string::npos) << out;
}

} // namespace
