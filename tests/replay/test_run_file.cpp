// Run files on their own: what is written reads back the same, and a file that is damaged, cut
// short, too large or from another build or content is refused with a reason.

#include "app/run_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

app::RunFile sample() {
    app::RunFile r;
    r.build = "00112233445566ff";
    r.content = "ffeeddccbbaa9988";
    r.scene = "New tutorial";
    r.seed = 42;
    r.random = {1, 2, 3, 0xffffffffffffffffull};
    r.clock = {12.5, 13.0, 0.0125, 0.0f, 750};
    r.comforts = {true, false, true};
    r.frames = 500;
    r.height = 37;
    r.summary = "summary scene=Volcano frames=500 height=37 state=0123456789abcdef";
    r.records = {{"savingplayer.issou", {0, 1, 2, 250, 255}}, {"savingsettings.issou", {7}}};
    r.initial = {1.0 / 60.0, false, {0, 0}, {540, 960}, {}};
    app::RunInput a = r.initial;
    a.pointer = true;
    a.at = {123.25f, 456.5f};
    r.changes.emplace_back(1, a);
    a.dt = 0.0171234;
    a.keys = {"space", "left shift", ",", "keypad enter"};
    r.changes.emplace_back(250, a);
    a.screen = {1080, 2340};
    a.keys.clear();
    r.changes.emplace_back(500, a);
    return r;
}

TEST(RunFile, ReadsBackEverythingItWrote) {
    const app::RunFile r = sample();
    std::string error;
    auto back = app::RunFile::parse(r.encode(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->build, r.build);
    EXPECT_EQ(back->content, r.content);
    EXPECT_EQ(back->scene, r.scene);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->random, r.random);
    EXPECT_EQ(back->clock.time, r.clock.time);
    EXPECT_EQ(back->clock.lag, r.clock.lag);
    EXPECT_EQ(back->clock.timeScale, r.clock.timeScale);
    EXPECT_EQ(back->clock.frame, r.clock.frame);
    EXPECT_EQ(back->comforts, r.comforts);
    EXPECT_EQ(back->frames, r.frames);
    EXPECT_EQ(back->height, r.height);
    EXPECT_EQ(back->summary, r.summary);
    EXPECT_EQ(back->records, r.records);
    EXPECT_EQ(back->initial, r.initial);
    EXPECT_EQ(back->changes, r.changes);
    EXPECT_EQ(back->encode(), r.encode());
}

TEST(RunFile, RefusesDamagedFilesWithAReason) {
    const std::string good = sample().encode();
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    std::string flipped = good;
    flipped[good.find("height 37") + 7] = '8';
    std::string resummed = good.substr(0, good.rfind("check "));
    resummed.replace(resummed.find("f 250"), 5, "f 600"); // past the frame count, with a good checksum
    resummed += "check " + [&] {
        char b[20];
        std::snprintf(b, sizeof b, "%016llx",
                      static_cast<unsigned long long>(app::fnv1a(resummed.data(), resummed.size())));
        return std::string(b);
    }() + "\n";
    for (const Case& c : {
             Case{"one byte changed", flipped, "checksum does not match"},
             Case{"cut short", good.substr(0, good.size() / 2), "no checksum"},
             Case{"no end of line", good.substr(0, good.size() - 1), "no checksum"},
             Case{"more after the checksum", good + "f 501 p=1\n", "no checksum"},
             Case{"empty", "", "no checksum"},
             Case{"a frame past the count", resummed, "frames must go up"},
         }) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(app::RunFile::parse(c.text, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

// A clock line edited and the file sealed again (the checksum is no secret) would spin a replay
// for ever: the clock's values are bounded like everything else in the file.
TEST(RunFile, RefusesAResealedClockOutOfRange) {
    struct Case {
        const char* name;
        engine::Time::Clock clock;
    };
    for (const Case& c : {
             Case{"a huge lag", {12.5, 13.0, 1e300, 1.0f, 750}},
             Case{"a lag of a second", {12.5, 13.0, 1.0, 1.0f, 750}},
             Case{"a negative lag", {12.5, 13.0, -0.01, 1.0f, 750}},
             Case{"a huge time scale", {12.5, 13.0, 0.0, 1e30f, 750}},
             Case{"a negative time scale", {12.5, 13.0, 0.0, -1.0f, 750}},
             Case{"a negative time", {-5.0, 13.0, 0.0, 1.0f, 750}},
         }) {
        SCOPED_TRACE(c.name);
        app::RunFile r = sample();
        r.clock = c.clock;
        std::string error;
        EXPECT_FALSE(app::RunFile::parse(r.encode(), error));
        EXPECT_NE(error.find("clock out of range"), std::string::npos) << error;
    }
}

TEST(RunFile, WindowsLineEndsAreNamedInAClearLine) {
    std::string text = sample().encode(), crlf;
    for (char ch : text)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    std::string error;
    EXPECT_FALSE(app::RunFile::parse(crlf, error));
    EXPECT_NE(error.find("Windows line ends"), std::string::npos) << error;
    EXPECT_EQ(error.find('\r'), std::string::npos);

    // Sealed again over its carriage returns, it reads as the recording did.
    std::string body = crlf.substr(0, crlf.rfind("check "));
    char sum[20];
    std::snprintf(sum, sizeof sum, "%016llx",
                  static_cast<unsigned long long>(app::fnv1a(body.data(), body.size())));
    auto back = app::RunFile::parse(body + "check " + sum + "\n", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->scene, sample().scene);
}

TEST(RunFile, RefusesAnotherBuildOrOtherContent) {
    const app::RunFile r = sample();
    std::string error;
    EXPECT_TRUE(r.matches(r.build, r.content, error));
    EXPECT_FALSE(r.matches("0000000000000000", r.content, error));
    EXPECT_NE(error.find("another build"), std::string::npos) << error;
    EXPECT_FALSE(r.matches(r.build, "0000000000000000", error));
    EXPECT_NE(error.find("other content"), std::string::npos) << error;
}

TEST(RunFile, ReadsNoMoreThanItsLimit) {
    std::string error;
    // An endless device is not a file to read at all; a FIFO is not waited on.
    EXPECT_FALSE(app::RunFile::load("/dev/zero", error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    const auto fifo = std::filesystem::temp_directory_path() / ("lc-run-fifo-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(app::RunFile::load(fifo, error));
    std::filesystem::remove(fifo);
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    // A huge file is refused past the limit.
    const auto big = std::filesystem::temp_directory_path() / ("lc-run-big-" + std::to_string(::getpid()));
    std::ofstream(big).put('\n');
    std::filesystem::resize_file(big, 1u << 30);
    EXPECT_FALSE(app::RunFile::load(big, error));
    std::filesystem::remove(big);
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_FALSE(app::RunFile::load("/", error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(app::RunFile::load("/nonexistent/best.run", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(RunFile, IsWrittenWholeOrNotAtAll) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("lc-runfile-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(app::saveRunFile(dir / "best.run", sample(), error)) << error;
    auto back = app::RunFile::load(dir / "best.run", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->encode(), sample().encode());
    EXPECT_FALSE(std::filesystem::exists(dir / "best.run.tmp"));
    EXPECT_FALSE(app::saveRunFile(dir / "missing" / "best.run", sample(), error));
    std::filesystem::remove_all(dir);
}

} // namespace
