// The timing-window measurement: presses read from a key record, the window grown outwards from a
// press, the floors a stage's groups set, the page section kept beside the others, and real stages
// measured alone (still thrusters give room, a dropping rail over fire kills when its press never comes,
// a person's taps leave stages the room the bot's one-frame presses seemed to take from them).
#include "climbbot/report.h"
#include "climbbot/windows.h"
#include "climbbot/windows_report.h"

#include <gtest/gtest.h>

namespace climbbot {
namespace {

TEST(Windows, PressesAreTheRunsOfAHeldKey) {
    const std::vector<bool> keys{false, true, true, false, false, true, false, true};
    const std::vector<Press> p = pressesOf(keys);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].at, 1);
    EXPECT_EQ(p[0].until, 3);
    EXPECT_EQ(p[1].at, 5);
    EXPECT_EQ(p[1].until, 6);
    EXPECT_EQ(p[2].until, 8);
    EXPECT_TRUE(pressesOf({false, false}).empty());
}

TEST(Windows, AWindowIsTheUnbrokenRunOfShiftsAroundThePress) {
    int earliest = 0, latest = 0;
    // Climbs from 3 early to 4 late, and again at 7 late (a second chance that is no part of it).
    windowOf([](int by) { return (by >= -3 && by <= 4) || by == 7; }, 20, earliest, latest);
    EXPECT_EQ(earliest, -3);
    EXPECT_EQ(latest, 4);
    // Nothing fails: the window stops at the reach.
    windowOf([](int) { return true; }, 5, earliest, latest);
    EXPECT_EQ(earliest, -5);
    EXPECT_EQ(latest, 5);
    PressWindow w;
    w.earliest = -2;
    w.latest = 0;
    EXPECT_EQ(w.width(), 3);
}

PlaceWindows placeWith(int width, Miss miss, bool climbed = true) {
    PlaceWindows p;
    p.place = {"stages/s99", true, "left", -3.0f};
    p.climbed = climbed;
    p.end = climbed ? "" : "timeout";
    p.frames = 200;
    if (climbed) p.presses.push_back({{40, 46}, -1, width - 2, miss});
    return p;
}

TEST(Windows, APlaceSurvivesTheTripThroughText) {
    const PlaceWindows a = placeWith(9, Miss::Killed);
    const auto b = placeFromText(placeText(a));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->place.stage, "stages/s99");
    EXPECT_TRUE(b->place.mirrored);
    EXPECT_EQ(b->place.entry, "left");
    ASSERT_EQ(b->presses.size(), 1u);
    EXPECT_EQ(b->presses[0].press.until, 46);
    EXPECT_EQ(b->presses[0].width(), 9);
    EXPECT_EQ(b->presses[0].miss, Miss::Killed);
    EXPECT_FALSE(placeFromText("stages/s01 0 centre"));
    EXPECT_FALSE(placeFromText(""));
}

TEST(Windows, TheGroupsSetTheFloors) {
    struct Case {
        std::vector<int> groups;
        int width;
        Miss miss;
        bool kept;
    };
    const std::vector<Case> cases{
        {{1}, 8, Miss::Harmless, true}, {{1}, 7, Miss::Harmless, false}, {{3, 4}, 7, Miss::Harmless, false},
        {{4}, 7, Miss::Harmless, true}, {{5}, 4, Miss::Harmless, false}, {{2}, 20, Miss::Killed, false},
        {{0}, 20, Miss::Killed, false}, {{3}, 20, Miss::Killed, true},   {{2}, 20, Miss::Lost, true},
    };
    for (const Case& c : cases) {
        const StageWindows s{"stages/s99", c.groups, {placeWith(c.width, c.miss)}};
        EXPECT_EQ(shortfalls(s).empty(), c.kept) << "group " << c.groups.front() << " width " << c.width;
    }
    // An entry the bot could not climb is named whatever the group.
    const StageWindows stuck{
        "stages/s99", {5}, {placeWith(20, Miss::Harmless), placeWith(0, Miss::Harmless, false)}};
    ASSERT_EQ(shortfalls(stuck).size(), 1u);
    EXPECT_NE(shortfalls(stuck)[0].find("not climbed"), std::string::npos);
}

TEST(Windows, TheSectionListsTheStagesUnderTheFloorsAndKeepsTheRestOfThePage) {
    const std::vector<StageWindows> stages{{"stages/s98", {1}, {placeWith(30, Miss::Harmless)}},
                                           {"stages/s99", {2}, {placeWith(6, Miss::Harmless)}}};
    const std::string section = windowsSection(stages, "climbbot --windows", 40);
    EXPECT_NE(section.find("| stages/s98 | 1 | 30 |"), std::string::npos) << section;
    EXPECT_NE(section.find("- stages/s99: a window of 6 frames (under 8)"), std::string::npos) << section;
    EXPECT_EQ(section.find("- stages/s98"), std::string::npos);
    const std::string old =
        "# Stage difficulty\n\n## With a player's hands\n\nplayer rows\n\n## The exact bot\n\nexact "
        "rows\n\n## Timing windows\n\nold windows\n";
    const std::string page = pageWith(old, kWindowsHeading, section);
    EXPECT_NE(page.find("player rows"), std::string::npos);
    EXPECT_NE(page.find("exact rows"), std::string::npos);
    EXPECT_EQ(page.find("old windows"), std::string::npos);
    EXPECT_NE(page.find("stages/s99"), std::string::npos);
    // And a run's section leaves the windows as they were.
    EXPECT_NE(pageWith(page, "## The exact bot", "## The exact bot\n\nnew rows\n").find("stages/s99"),
              std::string::npos);
}

TEST(Windows, StillThrustersLeaveALatePressRoom) {
    StageTrial trial(LC_CONTENT_DIR, LC_ASSETS_DIR);
    const PlaceWindows w = measurePlace(trial, {"stages/s01", false, "centre", 0.0f});
    ASSERT_TRUE(w.climbed) << w.end;
    EXPECT_TRUE(w.repeatable);
    ASSERT_EQ(w.presses.size(), 2u);
    for (const PressWindow& p : w.presses) {
        EXPECT_GE(p.press.until - p.press.at, WindowRules{}.tap); // the bot's presses last a tap
        EXPECT_EQ(p.latest, WindowRules{}.reach);                 // a still thruster waits for the press
        EXPECT_LE(p.earliest, 0);
        EXPECT_EQ(p.miss, Miss::Harmless);
    }
}

TEST(Windows, ADroppingRailOverFireKillsWhenItsPressNeverComes) {
    StageTrial trial(LC_CONTENT_DIR, LC_ASSETS_DIR);
    const PlaceWindows w = measurePlace(trial, {"stages/s11", true, "centre", 0.0f});
    ASSERT_TRUE(w.climbed) << w.end;
    bool kills = false;
    for (const PressWindow& p : w.presses) {
        kills = kills || p.miss == Miss::Killed;
        EXPECT_GE(p.width(), 1);
    }
    EXPECT_TRUE(kills);
}

// Stages whose narrow windows came from the way they were measured: a one-frame press that threw
// nothing and a route replayed as taps that no longer climbed (s08, s55), the bot's next press
// made to wait past its own start (s48), and a tap of the bot's held on into the catch of the next
// thruster, firing it (s16).
struct RoomyStage {
    const char* stage;
    int atLeast; // frames every press's window keeps
};

void PrintTo(const RoomyStage& s, std::ostream* os) {
    *os << s.stage;
}

class PersonsTaps : public testing::TestWithParam<RoomyStage> {};

TEST_P(PersonsTaps, LeaveTheStageItsRoom) {
    const RoomyStage c = GetParam();
    StageTrial trial(LC_CONTENT_DIR, LC_ASSETS_DIR);
    const PlaceWindows w = measurePlace(trial, {c.stage, false, "centre", 0.0f});
    ASSERT_TRUE(w.climbed) << w.end;
    EXPECT_TRUE(w.repeatable);
    for (size_t i = 0; i < w.presses.size(); ++i)
        EXPECT_GE(w.presses[i].width(), c.atLeast) << "press " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Windows, PersonsTaps,
                         testing::Values(RoomyStage{"stages/s08", 8}, RoomyStage{"stages/s55", 8},
                                         RoomyStage{"stages/s48", 5}, RoomyStage{"stages/s16", 8}),
                         [](const testing::TestParamInfo<RoomyStage>& i) {
                             return std::string(i.param.stage).substr(std::string("stages/").size());
                         });

} // namespace
} // namespace climbbot
