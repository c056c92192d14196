// Whole bot runs of the Volcano scene: a seed plays the same every time, with a player's hands too,
// and the tally of stages agrees with the run's own count.
#include "climbbot/report.h"
#include "climbbot/run.h"

#include <gtest/gtest.h>

namespace climbbot {
namespace {

// frames limits how long the bot plays. At 60 frames a second, the 60 * 60 passed by the tests is
// one minute.
PlayConfig volcano(long long frames) {
    PlayConfig c;
    c.contentDir = LC_CONTENT_DIR;
    c.assetsDir = LC_ASSETS_DIR;
    c.frames = frames;
    return c;
}

TEST(Play, ASeedPlaysTheSameEveryTime) {
    const PlayConfig c = volcano(60 * 60);
    const SeedOutcome a = play(c, 3), b = play(c, 3);
    EXPECT_EQ(seedTable({a}), seedTable({b}));
    // Must stop the test on a mismatch, since the loop indexes b by a's size.
    ASSERT_EQ(a.visits.size(), b.visits.size());
    for (size_t i = 0; i < a.visits.size(); ++i) {
        EXPECT_EQ(a.visits[i].stage, b.visits[i].stage);
        EXPECT_EQ(a.visits[i].frames, b.visits[i].frames);
    }
    // It climbs: the first run gets past the opening stages.
    ASSERT_FALSE(a.runs.empty());
    EXPECT_GE(a.runs.front().stages, 3);
}

TEST(Play, APlayersHandsPlayTheSameEveryTimeAndLate) {
    PlayConfig c = volcano(60 * 60);
    c.reaction = Reaction::player();
    const SeedOutcome a = play(c, 3), b = play(c, 3), exact = play(volcano(60 * 60), 3);
    EXPECT_EQ(seedTable({a}), seedTable({b}));
    ASSERT_EQ(a.visits.size(), b.visits.size());
    for (size_t i = 0; i < a.visits.size(); ++i) {
        EXPECT_EQ(a.visits[i].stage, b.visits[i].stage);
        EXPECT_EQ(a.visits[i].frames, b.visits[i].frames);
    }
    // The same stages in the same order as the exact bot (the game's draws are its own), taken later.
    ASSERT_GE(a.visits.size(), 2u);
    // A second visit means the first one ended within the time played, so its frame count is a
    // full one and can be compared.
    ASSERT_GE(exact.visits.size(), 2u);
    EXPECT_EQ(a.visits[0].stage, exact.visits[0].stage);
    EXPECT_GT(a.visits[0].frames, exact.visits[0].frames);
}

TEST(Play, TheTallyCountsEveryStageEntered) {
    const SeedOutcome o = play(volcano(60 * 60), 5);
    int entered = 0, climbed = 0;
    for (const RunOutcome& r : o.runs)
        entered += r.stages;
    for (const StageVisit& v : o.visits) {
        climbed += v.climbed;
        // rfind with position 0 only tries the start of the string, so 0 means the name begins
        // with the prefix.
        EXPECT_EQ(v.stage.rfind("stages/", 0), 0u) << v.stage;
    }
    // Every entry but the last of each run was climbed out of; a run still going leaves its stage open.
    EXPECT_EQ(climbed + o.deaths(), static_cast<int>(o.visits.size()));
    EXPECT_LE(static_cast<int>(o.visits.size()), entered);
    // The frame limit can interrupt one run at most, so 12 entries give 12 visits, or 11 if the
    // last stage was still open.
    EXPECT_GE(static_cast<int>(o.visits.size()), entered - 1);
}

TEST(Report, TheDifficultyTableKeepsItsNotes) {
    SeedOutcome o;
    o.seed = 1;
    o.runs.push_back({});
    o.visits = {
        {"stages/s01", false, true, 120}, {"stages/s01", true, false, 60}, {"stages/s02", true, true, 90}};
    const std::map<std::string, std::vector<int>> groups{{"stages/s01", {1, 0}}, {"stages/s02", {1, 3}}};
    const std::string md = difficultyReport({o}, groups, "climbbot --seeds 1", "## Notes\nkept\n");
    // Group 0 is printed as G. The visits' first flag picks the column: the climbed visit counts
    // in the first (1/1), the failed one in the second (0/1), together 1/2. The time is taken from
    // the climbed visit alone, 120 / 60 = 2.0 seconds; averaging both would give 1.5.
    EXPECT_NE(md.find("| stages/s01 | 1, G | 100% (1/1) | 0% (0/1) | 50% (1/2) | 2.0 |"), std::string::npos)
        << md;
    EXPECT_NE(md.find("| stages/s02 | 1, 3 | – | 100% (1/1) | 100% (1/1) | 1.5 |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 3 | 100% (1/1) | 1.5 |"), std::string::npos) << md;
    EXPECT_EQ(notesOf(md), "## Notes\nkept\n");
}

TEST(Report, TheEarlyVarietyCountsEachTemplateOnceAndOnlyBeforeTheTimeIsUp) {
    SeedOutcome o;
    o.runs.push_back({});
    o.runs.push_back({});
    // Two runs: s01 entered twice, s02 once, s03 only after the five minutes.
    o.visits = {{"stages/s01", false, true, 60, 0},
                {"stages/s02", true, false, 60, 60},
                {"stages/s01", true, true, 60, 200},
                {"stages/s03", false, true, 60, 18000}};
    // The limit itself is excluded: s03 starts at frame 18000, so it is left out here and counted
    // with 18001. s01 has two visits but counts once, which gives 2.
    EXPECT_EQ(templatesSeen(o, 18000), 2);
    EXPECT_EQ(templatesSeen(o, 18001), 3);
    EXPECT_EQ(templatesSeen(o, 0), 0);
    const std::map<std::string, std::vector<int>> groups{{"stages/s01", {1}}};
    const std::string md = difficultyReport({o, o}, groups, "climbbot --seeds 1-2", "");
    EXPECT_NE(md.find("a median of 2.0 different templates (fewest 2, most 2)"), std::string::npos) << md;
}

TEST(Report, EachKindOfPlayRewritesOnlyItsOwnSection) {
    SeedOutcome exact, player;
    exact.runs.push_back({});
    exact.visits = {{"stages/s01", false, true, 60}};
    player.runs.push_back({});
    // The same stage, but not climbed, so 0% marks the player's section and 100% the exact bot's.
    player.visits = {{"stages/s01", false, false, 60}};
    const std::map<std::string, std::vector<int>> groups{{"stages/s01", {1}}};
    const std::string first = difficultyReport({exact}, groups, "climbbot --seeds 1", "## Notes\nkept\n");
    const std::string both = difficultyReport({player}, groups, "climbbot --seeds 1 --player", notesOf(first),
                                              Reaction::player(), first);
    // Rewrites the exact bot's section with unchanged data on top of the combined report, so the
    // result must equal it character for character.
    const std::string again =
        difficultyReport({exact}, groups, "climbbot --seeds 1", notesOf(both), Reaction{}, both);
    for (const std::string& md : {both, again}) {
        const size_t hands = md.find("## With a player's hands"), bot = md.find("## The exact bot");
        ASSERT_NE(hands, std::string::npos) << md;
        ASSERT_NE(bot, std::string::npos) << md;
        EXPECT_LT(hands, bot);
        // The search starts at the player's heading, and a hit before the other heading lies
        // inside that section. A missing row gives npos, the largest value, and fails as well.
        EXPECT_LT(md.find("| 1 | 0% (0/1) |", hands), bot) << md;
        EXPECT_NE(md.find("| 1 | 100% (1/1) |", bot), std::string::npos) << md;
        EXPECT_NE(md.find("climbbot --seeds 1 --player"), std::string::npos) << md;
        EXPECT_EQ(notesOf(md), "## Notes\nkept\n");
    }
    EXPECT_EQ(again, both);
}

} // namespace
} // namespace climbbot
