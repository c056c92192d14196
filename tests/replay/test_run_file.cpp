// Run files on their own: what is written reads back the same, and a file that is damaged, cut
// short, too large or of another simulation or content is refused with a reason.

#include "app/run_file.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

app::RunFile sample() {
    app::RunFile r;
    r.simulation = "00112233445566ff";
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
    r.checkpoints = {{250, 0x0123456789abcdefull}, {300, 0xfedcba9876543210ull}};
    return r;
}

TEST(RunFile, ReadsBackEverythingItWrote) {
    const app::RunFile r = sample();
    std::string error;
    auto back = app::RunFile::parse(r.encode(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->simulation, r.simulation);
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
    EXPECT_EQ(back->checkpoints, r.checkpoints);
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
    // The text with one part changed and a checksum that is right for it.
    auto resigned = [&](const std::string& from, const std::string& to) {
        std::string text = good.substr(0, good.rfind("check "));
        text.replace(text.find(from), from.size(), to);
        char b[20];
        std::snprintf(b, sizeof b, "%016llx",
                      static_cast<unsigned long long>(app::fnv1a(text.data(), text.size())));
        return text + "check " + b + "\n";
    };
    const std::string resummed = resigned("\n+249 ", "\n+599 "); // past the frame count
    for (const Case& c : {
             Case{"one byte changed", flipped, "checksum does not match"},
             Case{"cut short", good.substr(0, good.size() / 2), "no checksum"},
             Case{"no end of line", good.substr(0, good.size() - 1), "no checksum"},
             Case{"more after the checksum", good + "+1 p=1\n", "no checksum"},
             Case{"empty", "", "no checksum"},
             Case{"a frame past the count", resummed, "frames must go up"},
             Case{"checkpoints out of order", resigned("h 300", "h 200"), "checkpoints must go up"},
             Case{"no frames between two changes", resigned("\n+249 ", "\n+0 "), "frames must go up"},
             Case{"a pointer between eighths", resigned(" x=123.25", " x=123.3"), "bad pointer x"},
             Case{"a coordinate with a needless zero", resigned(" x=123.25", " x=123.250"), "bad pointer x"},
             Case{"a coordinate signed twice", resigned(" x=123.25", " x=--123.25"), "bad pointer x"},
             Case{"a checkpoint without its hash", resigned("h 300 fedcba9876543210", "h 300"),
                  "checkpoints must go up"},
             Case{"the older format, which named the program", resigned("lavaclimb-run 2", "lavaclimb-run 1"),
                  "a run file of version 1"},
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

TEST(RunFile, PointerCoordinatesReadBackBitForBit) {
    // Pixels and scaled canvas units in a few digits; anything else, and -0, by its bits.
    const float cases[] = {0.0f,  270.0f, -3.125f,   0.5f,    999998.875f, 12.875f,
                           1e-3f, -0.0f,  123456.7f, -0.125f, 0.1f,        540.0f / 1080.0f * 333.0f};
    for (float v : cases) {
        app::RunFile r = sample();
        r.initial.at = {v, -v};
        r.changes.front().second.at = {v + 1.0f, v};
        std::string error;
        auto back = app::RunFile::parse(r.encode(), error);
        ASSERT_TRUE(back) << v << ": " << error;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->initial.at.x), std::bit_cast<std::uint32_t>(v)) << v;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->initial.at.y), std::bit_cast<std::uint32_t>(-v)) << v;
        EXPECT_EQ(back->changes.front().second.at.x, v + 1.0f) << v;
    }
    EXPECT_NE(sample().encode().find(" x=123.25 y=456.5\n"), std::string::npos) << sample().encode();
}

TEST(RunFile, RefusesAnotherSimulationOrOtherContent) {
    const app::RunFile r = sample();
    std::string error;
    EXPECT_TRUE(r.matches(r.simulation, r.content, error));
    EXPECT_FALSE(r.matches("0000000000000000", r.content, error));
    EXPECT_NE(error.find("another version of the game's simulation"), std::string::npos) << error;
    EXPECT_FALSE(r.matches(r.simulation, "0000000000000000", error));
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
