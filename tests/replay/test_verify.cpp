// --verify: a run file replayed headless proves its scene, height, coins and frames; a damaged,
// foreign or forged one is refused in one line with exit 2, saying why.

#include "replay_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

using lctest::Ran;
using lctest::slurp;

class Verify : public lctest::GameRuns {
protected:
    // A climb of 700 frames that fires the first thrusters, recorded headless.
    void SetUp() override {
        const Ran rec =
            game("--headless --scene Volcano --frames 700 --seed 5 --log-level off --data-dir " + path("a") +
                 " --input " + script("climb.txt", kClimb) + " --record " + path("good.run"));
        ASSERT_EQ(rec.code, 0) << rec.err;
        summary_ = lastLine(rec.out);
        good_ = slurp(path("good.run"));
    }
    Ran verify(const std::string& text) {
        std::ofstream(path("check.run"), std::ios::binary) << text;
        return game("--verify " + path("check.run"));
    }
    std::string field(const std::string& name) const {
        const auto at = summary_.find(" " + name + "=");
        return summary_.substr(at + name.size() + 2,
                               summary_.find(' ', at + 1 + name.size()) - at - name.size() - 2);
    }
    // The height the run file claims: the best the climb reached, which its end may lie below.
    std::string claimed() const {
        const auto at = good_.find("\nheight ");
        return good_.substr(at + 8, good_.find('\n', at + 1) - at - 8);
    }
    std::string summary_, good_;
};

TEST_F(Verify, ARecordedClimbProvesWhatItReached) {
    ASSERT_GT(std::stoi(claimed()), 0) << good_;
    EXPECT_GE(std::stoi(claimed()), std::stoi(field("height"))) << summary_;
    const Ran v = verify(good_);
    ASSERT_EQ(v.code, 0) << v.err;
    EXPECT_EQ(v.out, "verified " + path("check.run") + " scene=Volcano height=" + claimed() +
                         " coins=" + field("coins") + " frames=700\n");
    EXPECT_EQ(v.err, "") << "the replayed game's log is quiet";
    // Many files at once: one line each, exit 2 when any is refused.
    std::ofstream(path("other.run"), std::ios::binary) << good_.substr(0, 50);
    const Ran both = game("--verify " + path("check.run") + " --verify " + path("other.run"));
    EXPECT_EQ(both.code, 2);
    EXPECT_NE(both.out.find("verified " + path("check.run")), std::string::npos) << both.out;
    EXPECT_NE(both.err.find(path("other.run") + ": refused: "), std::string::npos) << both.err;
}

TEST_F(Verify, DamagedForeignAndForgedRunsAreRefusedWithTheirReason) {
    const std::string height = "\nheight " + claimed() + "\n";
    // The second press 30 frames later: a different climb from the same start.
    const std::string moved = resigned(good_, "\n+100 keys=space", "\n+130 keys=space");
    std::string damaged = good_;
    damaged[damaged.find("\nseed ") + 6] = '7';
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"damaged", damaged, "the checksum does not match"},
        {"cut short", good_.substr(0, good_.size() / 2), "no checksum"},
        {"another simulation", resigned(good_, "\nsimulation ", "\nsimulation 0"),
         "another version of the game's simulation"},
        {"other content", resigned(good_, "\ncontent ", "\ncontent 0"), "other content"},
        {"an edited input", moved, "the replay parts from the recording by frame 300"},
        {"an edited claimed height", resigned(good_, height, "\nheight 900\n"),
         "it claims a height of 900, the replay reached"},
        {"an edited summary", resigned(good_, " coins=", " coins=9"), "the replay ends otherwise"},
        {"slow frames", resigned(good_, "\ninitial dt=3f91111111111111", "\ninitial dt=3f81111111111111"),
         "not all 1/60 s long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ran v = verify(c.text);
        EXPECT_EQ(v.code, 2);
        EXPECT_EQ(v.out, "");
        EXPECT_EQ(v.err.rfind("lavaclimb: " + path("check.run") + ": refused: ", 0), 0u) << v.err;
        EXPECT_NE(v.err.find(c.reason), std::string::npos) << v.err;
        EXPECT_EQ(std::count(v.err.begin(), v.err.end(), '\n'), 1) << v.err;
    }
}

TEST_F(Verify, ATraceListsEveryFramesPoses) {
    const Ran v = game("--verify " + path("good.run") + " --trace " + path("trace.txt"));
    ASSERT_EQ(v.code, 0) << v.err;
    const std::string trace = slurp(path("trace.txt"));
    EXPECT_EQ(trace.rfind("1 ", 0), 0u) << trace.substr(0, 200);
    EXPECT_NE(trace.find("\n700 "), std::string::npos);
    EXPECT_EQ(game("--trace " + path("t.txt") + " --verify a --verify b").code, 2) << "one file only";
}

} // namespace

namespace {

TEST_F(Verify, ATraceIsWrittenOnlyToARegularFile) {
    ASSERT_EQ(::mkfifo(path("trace.fifo").c_str(), 0644), 0);
    for (const std::string& target : {path("trace.fifo"), std::string("/dev/null")}) {
        const Ran v = game("--verify " + path("good.run") + " --trace " + target);
        EXPECT_EQ(v.code, 1) << target;
        EXPECT_NE(v.err.find("not a regular file"), std::string::npos) << v.err;
    }
    EXPECT_EQ(std::filesystem::status("/dev/null").type(), std::filesystem::file_type::character);
}

} // namespace
