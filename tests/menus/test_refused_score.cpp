// The game-over screen tells of a score the online board refused while it was up, in the board's
// own words cut to its line; a refusal of an earlier run is left to the leaderboard screen.

#include "climb/screens.h"
#include "engine/entity.h"
#include "engine/loader.h"
#include "engine/ui/controls.h"
#include "menu_fixture.h"
#include "platform/score_verdicts.h"

namespace menutest {
namespace {

struct Verdicts : platform::ScoreVerdicts {
    std::string lastRefusal() const override { return reason; }
    int refusals() const override { return count; }
    std::string reason;
    int count = 0;
};

class RefusedScore : public MenuTest {
protected:
    std::string notice() { return over_->find("Panel/Notice")->getComponent<engine::Text>()->text; }
    void openGameOver() {
        eng().services().provide<platform::ScoreVerdicts>(verdicts_);
        over_ = &eng().instantiate(eng().loader().templateNamed("climb/gameover"), {0, 0, 0});
        run(1);
    }
    Verdicts verdicts_;
    engine::Entity* over_ = nullptr;
};

TEST_F(RefusedScore, ARefusalThatArrivesWhileTheGameOverScreenIsUpIsShownThere) {
    open("Volcano");
    openGameOver();
    EXPECT_EQ(notice(), "");
    verdicts_.reason = "the run was posted for another account";
    verdicts_.count = 1;
    run(1);
    EXPECT_EQ(notice(), "Score not accepted: the run was posted for another account");
    // A long reason is cut at a word, within the line.
    verdicts_.reason = std::string(20, 'a') + " " + std::string(60, 'b');
    verdicts_.count = 2;
    run(1);
    EXPECT_EQ(notice(), "Score not accepted: " + std::string(20, 'a') + " " + std::string(28, 'b') + "...");
    EXPECT_LE(notice().size(), climb::gameover::kNoticeChars);
    // A later score accepted: the line goes.
    verdicts_.reason.clear();
    run(1);
    EXPECT_EQ(notice(), "");
}

TEST_F(RefusedScore, ARefusalOfAnEarlierRunIsNotShownOnALaterGameOver) {
    open("Volcano");
    verdicts_.reason = "the run was posted for another account";
    verdicts_.count = 3;
    openGameOver();
    run(2);
    EXPECT_EQ(notice(), "");
}

} // namespace
} // namespace menutest
