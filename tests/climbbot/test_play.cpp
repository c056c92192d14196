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

TEST(Report, TheDifficultyTableWritesItsNotesFromItsOwnFigures) {
    SeedOutcome o;
    o.seed = 1;
    RunOutcome ended;
    ended.died = true;
    ended.diedIn = "stages/s02";
    o.runs.push_back(ended);
    o.visits = {
        {"stages/s01", false, true, 120}, {"stages/s01", true, false, 60}, {"stages/s02", true, true, 90}};
    // s03 is listed in group 2 and never entered; twelve entries of s04 make it a template to name.
    for (int i = 0; i < 12; ++i)
        o.visits.push_back({"stages/s04", i % 2 == 1, i < 3, 60});
    const std::map<std::string, std::vector<int>> groups{
        {"stages/s01", {1, 0}}, {"stages/s02", {1, 3}}, {"stages/s03", {2}}, {"stages/s04", {2}}};
    const std::string old = "# old page\n\n## Notes\n\nWritten by hand: forty templates.\n";
    const std::string md = difficultyReport({o}, groups, "climbbot --seeds 1", Reaction{}, old);
    EXPECT_NE(md.find("| stages/s01 | 1, G | 100% (1/1) | 0% (0/1) | 50% (1/2) | 2.0 |"), std::string::npos)
        << md;
    EXPECT_NE(md.find("| stages/s02 | 1, 3 | – | 100% (1/1) | 100% (1/1) | 1.5 |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 3 | 100% (1/1) | 1.5 |"), std::string::npos) << md;
    // The notes say what the tables say.
    EXPECT_NE(md.find("- **By group**: 67 %, 25 %, 100 %, 0 %, 0 % of entries climbed"), std::string::npos)
        << md;
    EXPECT_NE(md.find("The share rises again in group 3."), std::string::npos) << md;
    EXPECT_NE(md.find("group 2, stages/s04 at 25% (3/12)"), std::string::npos) << md;
    EXPECT_NE(md.find("- **Hardest overall**: stages/s04 25% (3/12)."), std::string::npos) << md;
    EXPECT_NE(md.find("- **Where first runs ended**: stages/s02 (1)."), std::string::npos) << md;
    EXPECT_NE(md.find("- **Never entered**: stages/s03."), std::string::npos) << md;
    // Notes written by hand are not carried over: they would go stale.
    EXPECT_EQ(md.find("forty templates"), std::string::npos) << md;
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
    EXPECT_EQ(templatesSeen(o, 18000), 2);
    EXPECT_EQ(templatesSeen(o, 18001), 3);
    EXPECT_EQ(templatesSeen(o, 0), 0);
    const std::map<std::string, std::vector<int>> groups{{"stages/s01", {1}}};
    const std::string md = difficultyReport({o, o}, groups, "climbbot --seeds 1-2");
    EXPECT_NE(md.find("a median of 2.0 different templates (fewest 2, most 2)"), std::string::npos) << md;
}

TEST(Report, EachKindOfPlayRewritesOnlyItsOwnSection) {
    SeedOutcome exact, player;
    exact.runs.push_back({});
    exact.visits = {{"stages/s01", false, true, 60}};
    player.runs.push_back({});
    player.visits = {{"stages/s01", false, false, 60}};
    const std::map<std::string, std::vector<int>> groups{{"stages/s01", {1}}};
    const std::string first = difficultyReport({exact}, groups, "climbbot --seeds 1");
    const std::string both =
        difficultyReport({player}, groups, "climbbot --seeds 1 --player", Reaction::player(), first);
    const std::string again = difficultyReport({exact}, groups, "climbbot --seeds 1", Reaction{}, both);
    for (const std::string& md : {both, again}) {
        const size_t hands = md.find("## With a player's hands"), bot = md.find("## The exact bot");
        ASSERT_NE(hands, std::string::npos) << md;
        ASSERT_NE(bot, std::string::npos) << md;
        EXPECT_LT(hands, bot);
        EXPECT_LT(md.find("| 1 | 0% (0/1) |", hands), bot) << md;
        EXPECT_NE(md.find("| 1 | 100% (1/1) |", bot), std::string::npos) << md;
        EXPECT_NE(md.find("climbbot --seeds 1 --player"), std::string::npos) << md;
        // Each section carries its own notes.
        const size_t handsNotes = md.find("### Notes", hands), botNotes = md.find("### Notes", bot);
        EXPECT_LT(handsNotes, bot) << md;
        EXPECT_NE(botNotes, std::string::npos) << md;
    }
    EXPECT_EQ(again, both);
}

} // namespace
} // namespace climbbot
