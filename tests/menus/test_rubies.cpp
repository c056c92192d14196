// The hub's ruby screen on the game's own content: the rubies of the player record at their slots'
// places in their colours, the play control and "6/6, Stage Unlocked" only with all six held, and
// the way into the Ruby Cavern.

#include "boot_rig.h"
#include "climb/ruby.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "menus/rubymanager.h"

#include <gtest/gtest.h>

namespace {

using boot::test::BootRig;

// Checks the hub's ruby screen by writing a player record, opening the hub on it and reading the
// scene back. open() has to run first in each test, because the other helpers look things up by
// path in the scene it loads. The rubies hang on a shelf under the camera while the text and
// buttons sit on the canvas, so a test has to look in both places to know what the player sees.
struct RubyScreen : ::testing::Test {
    BootRig rig;

    // The record goes to disk before the scene opens, so the screen finds these slots when it
    // loads. newed2 is cleared because that is the state the news window leaves behind once it has
    // been shown.
    void open(const lc::Rubyslots& slots) {
        lc::Dataplayer d;
        d.tutocomplete = true;
        d.newed2 = false;
        d.rubis = slots;
        rig.writePlayer(d);
        rig.engine->openScene("Accueil");
        rig.step();
    }
    engine::Entity* find(const std::string& path) { return rig.engine->scene().find(path); }
    lc::rubymanager& screen() { return *find("/Canvas/Rubies")->getComponent<lc::rubymanager>(); }
    // The ruby shown at place i, if any.
    climb::Ruby* shownAt(int i) {
        engine::Entity* place = find("/Camera/RubyShelf/Place" + std::to_string(i));
        if (!place) return nullptr;
        for (engine::Entity* c : place->children())
            if (auto* r = c->getComponent<climb::Ruby>()) return r;
        return nullptr;
    }
    // Counts places that hold a ruby, not rubies: a place with two of them would still add 1.
    int shown() {
        int n = 0;
        for (int i = 0; i < 6; ++i)
            n += shownAt(i) != nullptr;
        return n;
    }
    // Has no null check, so ask only for a place whose slot was filled in open().
    core::Color tintAt(int i) { return shownAt(i)->rend->color; }
    std::string help() { return find("/Canvas/Rubies/Help")->getComponent<engine::Text>()->text; }
    bool playShown() { return find("/Canvas/Rubies/Play")->activeSelf(); }
};

const lc::Rubyslots kAllSix{"green", "yellow", "red", "blue", "purple", "cyan"};

TEST_F(RubyScreen, FiveRubiesShowAtTheirSlotsPlacesAndTheCavernStaysLocked) {
    open({"green", "yellow", std::nullopt, "blue", "purple", "cyan"});
    EXPECT_EQ(shown(), 5);
    EXPECT_EQ(shownAt(2), nullptr) << "slot 2 is empty: its place stays empty";
    EXPECT_EQ(tintAt(3).b, 1.0f);
    EXPECT_EQ(tintAt(3).r, 0.0f) << "slot 3's ruby shows in blue";
    // final follows the filled slots, 5 here, while ind reaches 6 although slot 2 is empty; the
    // two are not interchangeable.
    EXPECT_EQ(screen().final, 5);
    EXPECT_EQ(screen().ind, 6);
    EXPECT_FALSE(playShown());
    EXPECT_EQ(help(), "Find a ruby of every colour");
}

TEST_F(RubyScreen, SixRubiesShowThePlayControlAndUnlockTheCavern) {
    open(kAllSix);
    EXPECT_EQ(shown(), 6);
    EXPECT_TRUE(playShown());
    EXPECT_EQ(help(), "6/6, Stage Unlocked");
    EXPECT_EQ(tintAt(1).r, 1.0f);
    EXPECT_EQ(tintAt(1).g, 1.0f);
    EXPECT_EQ(tintAt(1).b, 0.0f) << "yellow";
}

TEST_F(RubyScreen, AColourOutsideTheSixCountsAndKeepsTheDisplaysOwnLook) {
    open({"green", "yellow", "orange", "blue", "", "cyan"});
    EXPECT_EQ(shown(), 6) << "an unknown name and an empty text both count";
    EXPECT_TRUE(playShown());
    EXPECT_EQ(help(), "6/6, Stage Unlocked");
    // Slots 2 and 4 hold the names that match no colour. They keep full white instead of turning
    // black or vanishing.
    for (int i : {2, 4}) {
        EXPECT_EQ(tintAt(i).r, 1.0f) << i;
        EXPECT_EQ(tintAt(i).g, 1.0f) << i;
        EXPECT_EQ(tintAt(i).b, 1.0f) << i << ": white, as the display template has it";
    }
}

TEST_F(RubyScreen, NoRubiesShowNothingAndARecordWithoutSlotsToo) {
    open(lc::Rubyslots(6));
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(playShown());
}

TEST_F(RubyScreen, TheScreenShowsWithItsShelfAndItsPlayControlOpensTheCavern) {
    open(kAllSix);
    EXPECT_FALSE(find("/Camera/RubyShelf")->activeSelf()) << "the rubies stay off the main menu";
    // click() calls the button directly, with no pointer position or hit test involved.
    find("/Canvas/Intro/Mainmenu/Rubies")->getComponent<engine::Button>()->click({});
    EXPECT_TRUE(find("/Camera/RubyShelf")->activeSelf());
    EXPECT_EQ(find("/Canvas/Rubies")->getComponent<engine::ControlGroup>()->alpha, 1.0f);
    EXPECT_EQ(find("/Canvas/Intro/Mainmenu")->getComponent<engine::ControlGroup>()->alpha, 0.0f);

    find("/Canvas/Rubies/Back")->getComponent<engine::Button>()->click({});
    EXPECT_FALSE(find("/Camera/RubyShelf")->activeSelf());
    EXPECT_EQ(find("/Canvas/Intro/Mainmenu")->getComponent<engine::ControlGroup>()->alpha, 1.0f);

    // Back has already hidden this screen, which does not matter to a direct click. The half
    // second leaves time for the scene change.
    find("/Canvas/Rubies/Play")->getComponent<engine::Button>()->click({});
    rig.run(0.5);
    EXPECT_EQ(rig.scene(), "RubyCavern");
}

} // namespace
