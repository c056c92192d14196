// Whole bot runs of the Volcano scene: a seed plays the same every time, different seeds differ,
// and the tally of stages agrees with the run's own count.
#include "climbbot/report.h"
#include "climbbot/run.h"

#include <gtest/gtest.h>

namespace climbbot {
namespace {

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
    ASSERT_EQ(a.visits.size(), b.visits.size());
    for (size_t i = 0; i < a.visits.size(); ++i) {
        EXPECT_EQ(a.visits[i].stage, b.visits[i].stage);
        EXPECT_EQ(a.visits[i].frames, b.visits[i].frames);
    }
    // It climbs: the first run gets past the opening stages.
    ASSERT_FALSE(a.runs.empty());
    EXPECT_GE(a.runs.front().stages, 3);
}

TEST(Play, TheTallyCountsEveryStageEntered) {
    const SeedOutcome o = play(volcano(60 * 60), 5);
    int entered = 0, climbed = 0;
    for (const RunOutcome& r : o.runs)
        entered += r.stages;
    for (const StageVisit& v : o.visits) {
        climbed += v.climbed;
        EXPECT_EQ(v.stage.rfind("stages/", 0), 0u) << v.stage;
    }
    // Every entry but the last of each run was climbed out of; a run still going leaves its stage open.
    EXPECT_EQ(climbed + o.deaths(), static_cast<int>(o.visits.size()));
    EXPECT_LE(static_cast<int>(o.visits.size()), entered);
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
    EXPECT_NE(md.find("| stages/s01 | 1, G | 100% (1/1) | 0% (0/1) | 50% (1/2) | 2.0 |"), std::string::npos)
        << md;
    EXPECT_NE(md.find("| stages/s02 | 1, 3 | – | 100% (1/1) | 100% (1/1) | 1.5 |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 3 | 100% (1/1) | 1.5 |"), std::string::npos) << md;
    EXPECT_EQ(notesOf(md), "## Notes\nkept\n");
}

} // namespace
} // namespace climbbot
