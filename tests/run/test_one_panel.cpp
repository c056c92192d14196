// One panel at a time in a run: losing the window's focus, the pad's start button, a death, a revive
// and declining it, in any order, never leave two of the pause panel, the revive offer and the
// game-over screen shown together.

#include "climb/focus.h"
#include "climb/resurrect.h"
#include "climb/screens.h"
#include "engine/ui/group.h"
#include "run_fixture.h"
#include "state/savesystem.h"

#include <sstream>
#include <vector>

namespace runtest {
namespace {

enum class Step { FocusLost, Die, Pay, Skip, Resume };

const char* name(Step s) {
    switch (s) {
    case Step::FocusLost:
        return "focus lost";
    case Step::Die:
        return "death";
    case Step::Pay:
        return "pay";
    case Step::Skip:
        return "no thanks";
    case Step::Resume:
        return "resume";
    }
    return "?";
}

class OnePanel : public RunTest {
protected:
    climb::Pause& pause() { return *scene().findComponent<climb::Pause>(); }
    bool pauseShown() {
        auto& g = *pause().canvas;
        return g.alpha > 0.0f || g.interactable || g.blocksPointer;
    }
    bool offerShown() {
        auto* o = scene().findComponent<climb::resurrect>();
        return o && o->entity().activeInHierarchy();
    }
    bool gameoverShown() {
        auto* g = scene().findComponent<climb::gameover>();
        return g && g->entity().activeInHierarchy();
    }
    int shown() { return int(pauseShown()) + int(offerShown()) + int(gameoverShown()); }

    void play(Step s) {
        switch (s) {
        case Step::FocusLost:
            climb::pauseOnFocusLost(eng());
            break;
        case Step::Die:
            if (eng().time().timeScale() > 0.0f) theBall().Death();
            break;
        case Step::Pay:
            if (offerShown()) scene().findComponent<climb::resurrect>()->Pay();
            break;
        case Step::Skip:
            if (offerShown()) scene().findComponent<climb::resurrect>()->Skip();
            break;
        case Step::Resume:
            if (pauseShown()) pause().Resuming();
            break;
        }
        run(3);
    }
};

TEST_F(OnePanel, NoSequenceOfFocusLossDeathAndReviveShowsTwoPanels) {
    const std::vector<std::vector<Step>> sequences = {
        {Step::Die, Step::FocusLost, Step::Skip, Step::FocusLost},
        {Step::FocusLost, Step::Die, Step::Resume, Step::Die, Step::FocusLost},
        {Step::Die, Step::FocusLost, Step::Pay, Step::FocusLost, Step::Resume, Step::Die, Step::FocusLost},
        {Step::Die, Step::Pay, Step::Die, Step::Skip, Step::FocusLost, Step::FocusLost},
        {Step::FocusLost, Step::Resume, Step::Die, Step::Skip, Step::FocusLost},
    };
    for (const auto& seq : sequences) {
        lc::Dataplayer d;
        d.coins = 1000;
        lc::Savesystem::SaveDataplayer(d);
        open();
        run(30);
        std::ostringstream done;
        for (Step s : seq) {
            play(s);
            done << name(s) << ", ";
            EXPECT_LE(shown(), 1) << "after " << done.str();
        }
        // Over the end of a run time keeps going: nothing is left frozen under the screens.
        if (!theBall().alive) {
            EXPECT_EQ(eng().time().timeScale(), 1.0f) << done.str();
        }
    }
}

TEST_F(OnePanel, ThePadsStartButtonDoesNotPauseOverTheReviveOffer) {
    open();
    run(30);
    theBall().Death();
    run(3);
    eng().input().keys.insert("pause");
    run(2);
    eng().input().keys.erase("pause");
    run(2);
    EXPECT_FALSE(pauseShown());
    EXPECT_TRUE(offerShown());
}

} // namespace
} // namespace runtest
