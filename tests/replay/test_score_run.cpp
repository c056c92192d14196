// The run a score is posted with: the game's best, named for the account, and proven by a replay
// even when the score is posted in the middle of the frame the climb ends in; and a board's run
// watched in the replay viewer.

#include "app/game_setup.h"
#include "app/input_script.h"
#include "app/input_source.h"
#include "app/run_desk.h"
#include "app/verify.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;

void expectPlaying(app::ReplaySession* watching, const std::string& run) {
    ASSERT_NE(watching, nullptr);
    EXPECT_TRUE(watching->step());
    EXPECT_NE(run.find("\nscene Volcano\n"), std::string::npos);
}

TEST(ScoreRun, TheBestRunPostedMidFrameIsProvenAndNamesItsAccount) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("lc-test-score-run-" + std::to_string(rd()));
    fs::create_directories(dir / "data");
    std::string error;
    const auto script = app::InputScript::parse("1 0 0\n60 1 0\n100 0 0\n200 0 1\n260 0 0\n", "climb", error);
    ASSERT_TRUE(script) << error;
    std::optional<std::string> posted;
    {
        app::GameRecipe recipe;
        recipe.options.headless = true;
        recipe.options.dataDir = (dir / "data").string();
        recipe.options.cloudDir = (dir / "cloud").string();
        recipe.options.seed = 5;
        recipe.contentDir = LC_CONTENT_DIR;
        app::GameSetup game(recipe);
        app::RunDesk desk(recipe.options, game.dataDir(), recipe.contentDir, game.comforts());
        engine::Engine& engine = game.engine();
        desk.attach(engine);
        engine.openScene("Volcano");
        app::InputSource source(*script);
        for (long long f = 1; f <= 400; ++f) {
            source.feed(f, engine.input(), 1.0 / 60.0);
            desk.beforeFrame(engine, 1.0 / 60.0);
            // As the climb would post its score: during a frame, before its height is counted.
            if (f == 350) posted = desk.runFor("lavaclimb.leaderboard.normal", 1, "0123456789abcdef");
            engine.frame(1.0 / 60.0);
            desk.afterFrame(engine);
        }
        // Another player's run from a board plays in the viewer; a damaged one does not.
        ASSERT_TRUE(posted);
        EXPECT_FALSE(desk.watchRun("not a run\n"));
        EXPECT_EQ(desk.watching(), nullptr);
        EXPECT_TRUE(desk.watchRun(*posted));
        expectPlaying(desk.watching(), *posted);
        desk.stopWatching();
        bool failed = false;
        desk.finish(engine, failed);
    }
    ASSERT_TRUE(posted);
    EXPECT_NE(posted->find("\naccount 0123456789abcdef\n"), std::string::npos) << *posted;
    EXPECT_NE(posted->find("\nframes 349\n"), std::string::npos) << "the frames played to their end";
    std::ofstream(dir / "posted.run", std::ios::binary) << *posted;
    const app::Verdict v = app::verifyRun(dir / "posted.run", LC_CONTENT_DIR);
    EXPECT_TRUE(v.proven) << v.line;
    EXPECT_GT(v.run.height, 0);
    EXPECT_NE(v.line.find(" account=0123456789abcdef"), std::string::npos) << v.line;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
