#include "climb/focus.h"
#include "climb/screens.h"
#include "engine/ui/group.h"
#include "support.h"

using namespace climbtest;

namespace {

class Focus : public ClimbTest {
protected:
    engine::ControlGroup* group = nullptr;
    climb::Pause* pause = nullptr;

    void panel() {
        engine::Entity& e = scene().createEntity("PausePanel");
        group = &e.addComponent<engine::ControlGroup>();
        group->hide();
        pause = &e.addComponent<climb::Pause>();
        begin();
    }
};

} // namespace

TEST_F(Focus, LosingFocusOpensThePausePanelAndFreezesTime) {
    panel();
    EXPECT_TRUE(climb::pauseOnFocusLost(eng()));
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(eng().time().timeScale(), 0.0f);
}

TEST_F(Focus, LosingFocusAgainOrWithThePanelOpenChangesNothing) {
    panel();
    pause->Getting();
    EXPECT_FALSE(climb::pauseOnFocusLost(eng()));
    pause->Settings(false); // its settings screen over the hidden panel, time still frozen
    EXPECT_FALSE(climb::pauseOnFocusLost(eng()));
    EXPECT_FALSE(group->interactable);
    pause->Resuming();
    EXPECT_TRUE(climb::pauseOnFocusLost(eng()));
    EXPECT_EQ(eng().time().timeScale(), 0.0f);
}

TEST_F(Focus, ASceneWithoutAPausePanelIgnoresLosingFocus) {
    begin();
    EXPECT_FALSE(climb::pauseOnFocusLost(eng()));
    EXPECT_EQ(eng().time().timeScale(), 1.0f);
}
