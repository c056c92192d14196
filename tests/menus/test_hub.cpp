// The hub: the news window once per player record, one credits window at a time, the leaderboards
// and the sign-in from the main menu, the mode screen's records, the credits' links and quitting.

#include "boot/savecloudy.h"
#include "boot_rig.h"
#include "core/log.h"
#include "engine/entity.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/group.h"
#include "menus/credits.h"
#include "menus/gamemodes.h"
#include "menus/mainmenu.h"
#include "menus/newsdestroyer.h"
#include "platform/account_ids.h"
#include "state/savesystem.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using boot::test::BootRig;
using Call = platform::ScriptedGameServices::Call;

constexpr const char* kMenu = "/Canvas/Intro/Mainmenu";

// The hub opened straight on a player record, as the boot opens it after the tutorial.
struct Hub : ::testing::Test {
    BootRig rig;

    void open(const lc::Dataplayer& record) {
        rig.writePlayer(record);
        rig.engine->openScene("Accueil");
        rig.step();
    }
    void open() {
        lc::Dataplayer d;
        d.tutocomplete = true;
        d.record = 152;
        d.recordsurvival = 48;
        open(d);
    }
    engine::Entity* find(const std::string& path) { return rig.engine->scene().find(path); }
    lc::Mainmenu& menu() { return *find(kMenu)->getComponent<lc::Mainmenu>(); }
    lc::gamemodes& modes() { return *find("/Canvas/Gamemodes")->getComponent<lc::gamemodes>(); }
    std::string text(const std::string& path) { return find(path)->getComponent<engine::Text>()->text; }
    void press(const std::string& path) { find(path)->getComponent<engine::Button>()->click({}); }
    int count(const std::string& rootName) {
        int n = 0;
        for (auto& e : rig.engine->scene().entities())
            if (e->alive() && !e->parent() && e->name() == rootName) ++n;
        return n;
    }
    std::vector<std::pair<std::string, std::int64_t>> posts() {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (auto& c : rig.games->calls)
            if (c.call == Call::PostScore) out.emplace_back(c.target, c.amount);
        return out;
    }
    const std::vector<std::pair<std::string, std::int64_t>> bothRecords{
        {std::string(platform::account::kLeaderboardNormal), 152},
        {std::string(platform::account::kLeaderboardSurvival), 48}};
};

TEST_F(Hub, TheNewsWindowOpensAfterOneAndThreeQuartersSecondsOnTheFirstVisitOnly) {
    open();
    rig.run(1.70);
    EXPECT_EQ(count("News"), 0);
    rig.run(0.10);
    EXPECT_EQ(count("News"), 1);
    const auto stored = lc::Savesystem::LoadDataplayer();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->newed2);
    EXPECT_EQ(stored->record, 152); // the keeper's save keeps the rest of the record

    // Closed, and the hub opened again: no news.
    press("/News/Panel/Close");
    rig.step();
    EXPECT_EQ(count("News"), 0);
    rig.engine->openScene("Accueil");
    rig.run(4.0);
    EXPECT_EQ(count("News"), 0);
}

TEST_F(Hub, TheNewsSaveKeepsWhatWasSavedSinceTheHubOpened) {
    open();
    auto later = *lc::Savesystem::LoadDataplayer();
    later.coins = 500; // a purchase or a cloud load in the first seconds
    later.tennis = true;
    rig.writePlayer(later);
    rig.run(1.8);
    const auto stored = lc::Savesystem::LoadDataplayer();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->newed2);
    EXPECT_EQ(stored->coins, 500);
    EXPECT_TRUE(stored->tennis);
}

TEST_F(Hub, MorePressedTwiceOpensOneCreditsWindowAndAnotherAfterItCloses) {
    open();
    menu().More();
    menu().More();
    rig.step();
    EXPECT_EQ(count("Credits"), 1);
    press("/Credits/Panel/Close");
    rig.step();
    EXPECT_EQ(count("Credits"), 0);
    menu().More();
    rig.step();
    EXPECT_EQ(count("Credits"), 1);
}

TEST_F(Hub, LeaderSignedInPostsBothRecordsThenShowsTheLeaderboards) {
    open();
    rig.games->signedInState = true;
    menu().Leader();
    EXPECT_EQ(posts(), bothRecords);
    EXPECT_EQ(rig.games->leaderboardScreens, 1);
    EXPECT_EQ(rig.games->count(Call::SignIn), 0);
}

TEST_F(Hub, LeaderSignedOutSignsInWithThePromptAndPostsOnlyWhenItSucceeds) {
    struct Case {
        platform::Status answer;
        bool shown;
    };
    for (Case c : {Case{platform::Status::Success, true}, Case{platform::Status::TimeOut, false},
                   Case{platform::Status::AuthenticationError, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        rig.games->calls.clear();
        rig.games->leaderboardScreens = 0;
        rig.games->signedInState = false;
        open();
        rig.games->then(Call::SignIn, platform::ScriptedAnswer::with(c.answer));
        menu().Leader();
        EXPECT_TRUE(posts().empty()); // nothing before the answer
        rig.step(3);
        ASSERT_EQ(rig.games->count(Call::SignIn), 1);
        EXPECT_EQ(rig.games->calls.front().interactivity, platform::SignInInteractivity::CanPromptAlways);
        EXPECT_EQ(posts(), c.shown ? bothRecords : decltype(posts()){});
        EXPECT_EQ(rig.games->leaderboardScreens, c.shown ? 1 : 0);
    }
}

TEST_F(Hub, ConnectWhileSignedInSignsOutAsksAgainAndLoadsTheCloudWhateverTheAnswer) {
    for (platform::Status answer : {platform::Status::Success, platform::Status::TimeOut}) {
        SCOPED_TRACE(static_cast<int>(answer));
        rig.games->calls.clear();
        open();
        rig.games->signedInState = true;
        rig.games->then(Call::SignIn, platform::ScriptedAnswer::with(answer));
        menu().Connect();
        EXPECT_FALSE(rig.games->signedInState); // signed out at once
        EXPECT_EQ(rig.games->count(Call::SignIn), 1);
        EXPECT_EQ(rig.games->count(Call::Open), 0);
        rig.step(3);
        ASSERT_EQ(rig.games->count(Call::Open), 1);
        for (auto& call : rig.games->calls)
            if (call.call == Call::Open) {
                EXPECT_EQ(call.target, "savingplayer");
            }
        EXPECT_FALSE(menu().g->m_saving);
    }
}

TEST_F(Hub, TheSignInButtonSaysWhetherThePlayerIsSignedIn) {
    struct Row {
        platform::Status answer;
        const char* label;
    } rows[] = {{platform::Status::Success, lc::Mainmenu::kSwitch},
                {platform::Status::AuthenticationError, lc::Mainmenu::kSignIn}};
    for (const Row& row : rows) {
        open();
        rig.games->signedInState = false;
        rig.step();
        const std::string label = std::string(kMenu) + "/SignIn/Label";
        EXPECT_EQ(text(label), lc::Mainmenu::kSignIn);
        rig.games->then(Call::SignIn, platform::ScriptedAnswer::with(row.answer));
        menu().Connect();
        rig.step(3);
        EXPECT_EQ(text(label), row.label);
    }
}

TEST_F(Hub, AuthRefreshesTheCoinAndRecordDisplaysFromThePlayerFile) {
    open();
    EXPECT_EQ(text(std::string(kMenu) + "/Record/Count"), "152");
    lc::Dataplayer later;
    later.tutocomplete = true;
    later.coins = 77;
    later.record = 300;
    rig.writePlayer(later);
    menu().Auth();
    rig.step(3);
    EXPECT_EQ(text(std::string(kMenu) + "/Coins/Count"), "77");
    EXPECT_EQ(text(std::string(kMenu) + "/Record/Count"), "300");
}

TEST_F(Hub, TheModeScreenShowsBothRecordsAndZeroOnAFirstRun) {
    struct Case {
        std::int32_t record, survival;
        const char *endl, *surv;
    };
    for (Case c : {Case{0, 0, "0", "0"}, Case{1000, 999, "1000", "999"}}) {
        lc::Dataplayer d;
        d.tutocomplete = true;
        d.record = c.record;
        d.recordsurvival = c.survival;
        open(d);
        EXPECT_EQ(text("/Canvas/Gamemodes/Volcano/Record"), c.endl);
        EXPECT_EQ(text("/Canvas/Gamemodes/Survival/Record"), c.surv);
    }
}

TEST_F(Hub, TheModeScreenShowsAndHidesAsAScreenAndItsModesOpenTheirScenes) {
    open();
    auto* group = find("/Canvas/Gamemodes")->getComponent<engine::ControlGroup>();
    EXPECT_FALSE(group->interactable);
    press(std::string(kMenu) + "/Modes");
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(find(kMenu)->getComponent<engine::ControlGroup>()->interactable);
    press("/Canvas/Gamemodes/Back");
    EXPECT_FALSE(group->blocksPointer);
    EXPECT_TRUE(find(kMenu)->getComponent<engine::ControlGroup>()->interactable);

    modes().Play("Survival");
    rig.run(0.30);
    EXPECT_EQ(rig.scene(), "Accueil"); // the loading screen waits 0.35 s
    rig.run(0.2);
    EXPECT_EQ(rig.scene(), "Survival");
}

TEST_F(Hub, PlayOpensTheVolcanoAndTutorialTheTutorial) {
    open();
    menu().Play();
    rig.run(0.5);
    EXPECT_EQ(rig.scene(), "Volcano");

    rig.engine->openScene("Accueil");
    rig.step();
    menu().Tutorial();
    rig.run(0.3);
    EXPECT_EQ(rig.scene(), "Accueil") << "through the loading screen, 0.35 s later";
    rig.run(0.2);
    EXPECT_EQ(rig.scene(), "Tutorial");
}

TEST_F(Hub, TheCreditsOpenOnlyWebAddressesAndLogTheRest) {
    open();
    menu().More();
    rig.step();
    auto& links = *find("/Credits")->getComponent<lc::credits>();
    core::LogCapture log;
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.org", "", "https://"})
        links.OpenURL(bad);
    EXPECT_TRUE(rig.device->openedUrls.empty());
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "javascript:alert(1)"));
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "file:///etc/passwd"));
    press("/Credits/Panel/Link2");
    EXPECT_EQ(rig.device->openedUrls, std::vector<std::string>{"https://box2d.org"});
}

TEST_F(Hub, QuitAsksTheDeviceToClose) {
    open();
    press(std::string(kMenu) + "/Quit");
    EXPECT_EQ(rig.device->quits, 1);
}

TEST_F(Hub, TheShopAndSettingsButtonsOpenTheirPanelsOverTheMenuAndOnlyTheirControlsAreReachable) {
    open();
    rig.run(1.6); // past the intro's tap catcher
    auto* canvas = find("/Canvas")->getComponent<engine::Canvas>();
    for (const char* panel : {"Shop", "Settings"}) {
        SCOPED_TRACE(panel);
        press(std::string(kMenu) + "/" + panel);
        auto* group = find(std::string("/Canvas/") + panel)->getComponent<engine::ControlGroup>();
        EXPECT_TRUE(group->interactable);
        for (engine::Reactor* r : engine::FocusRing::reachable(*canvas)) {
            bool inPanel = false;
            for (const engine::Entity* e = &r->entity(); e; e = e->parent())
                inPanel = inPanel || e == &group->entity();
            EXPECT_TRUE(inPanel) << r->entity().name() << " is reachable beside the panel";
        }
        group->hide();
    }
}

TEST_F(Hub, TheSkipPutsBothIntroAnimationsAtTheirEnd) {
    open();
    menu().Animskip();
    rig.step();
    EXPECT_EQ(find("/Canvas/Intro")->getComponent<engine::ControlGroup>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(find("/Camera")->transform().localPosition().y, 0.0f);
    EXPECT_NE(find("/Canvas/Quick"), nullptr);
    rig.run(1.6);
    EXPECT_EQ(find("/Canvas/Quick"), nullptr); // removed 1.5 s after the menu starts
}

TEST_F(Hub, TheFlipperPictureShowsTheEquippedSkinAndTheDefaultForAnUnknownOne) {
    struct Case {
        const char *skin, *shown;
    };
    for (Case c : {Case{"fliptris", "Skins/Flip/fliptris"}, Case{"nosuchskin", "Skins/Flip/flipnormal"}}) {
        SCOPED_TRACE(c.skin);
        lc::Dataplayer d;
        d.tutocomplete = true;
        d.skinflip = c.skin;
        open(d);
        auto* image = find(std::string(kMenu) + "/Flipper")->getComponent<engine::Image>();
        ASSERT_TRUE(image->sprite);
        EXPECT_EQ(image->sprite, engine::Resources::sprite(c.shown));
    }
}

} // namespace

namespace {

// What is wrong with the layout of a canvas's live controls at one window size: a control under
// 120 canvas units high (too small for a thumb), out of the canvas, or overlapping another.
std::vector<std::string> layoutProblems(engine::Canvas& canvas, core::Vec2 window) {
    canvas.setScreen(window);
    const core::Vec2 size = engine::Canvas::sizeFor(window.x, window.y);
    std::vector<std::pair<std::string, engine::Rect>> controls;
    std::vector<const engine::Entity*> stack{&canvas.entity()};
    while (!stack.empty()) {
        const engine::Entity* e = stack.back();
        stack.pop_back();
        if (!e->activeInHierarchy()) continue;
        for (engine::Reactor* r : e->getComponents<engine::Reactor>())
            if (r->reacts()) controls.emplace_back(e->name(), canvas.rectOf(*e));
        for (engine::Entity* child : e->children())
            stack.push_back(child);
    }
    std::vector<std::string> problems;
    if (controls.empty()) problems.push_back("no controls");
    for (size_t i = 0; i < controls.size(); ++i) {
        const auto& [name, r] = controls[i];
        if (r.h < 120.0f) problems.push_back(name + " is " + std::to_string(r.h) + " high");
        if (r.x < 0 || r.y < 0 || r.x + r.w > size.x || r.y + r.h > size.y)
            problems.push_back(name + " is cut off");
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const auto& [other, o] = controls[j];
            if (r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
                problems.push_back(name + " overlaps " + other);
        }
    }
    return problems;
}

} // namespace

TEST_F(Hub, EveryScreenFitsPhoneAndTabletWindowsWithThumbSizedControls) {
    const core::Vec2 windows[] = {{540, 960}, {1080, 2340}, {768, 1024}}; // 9:16, 9:19.5, 3:4
    open();
    rig.run(1.8); // past the intro's tap catcher (1.5 s) and the news (1.75 s)
    menu().More();
    rig.step();
    ASSERT_NE(find("/News"), nullptr);
    ASSERT_NE(find("/Credits"), nullptr);
    auto canvasOf = [&](const char* path) { return find(path)->getComponent<engine::Canvas>(); };
    for (core::Vec2 w : windows) {
        SCOPED_TRACE(std::to_string(w.x) + " x " + std::to_string(w.y));
        EXPECT_EQ(layoutProblems(*canvasOf("/Canvas"), w), std::vector<std::string>{}) << "main menu";
        EXPECT_EQ(layoutProblems(*canvasOf("/News"), w), std::vector<std::string>{}) << "news";
        EXPECT_EQ(layoutProblems(*canvasOf("/Credits"), w), std::vector<std::string>{}) << "credits";
    }
    press(std::string(kMenu) + "/Modes");
    for (core::Vec2 w : windows) {
        SCOPED_TRACE(std::to_string(w.x) + " x " + std::to_string(w.y));
        EXPECT_EQ(layoutProblems(*canvasOf("/Canvas"), w), std::vector<std::string>{}) << "mode screen";
    }
    press("/Canvas/Gamemodes/Back");
    // The shop's and the settings' panels, each over the main menu.
    for (const char* panel : {"Shop", "Settings"}) {
        press(std::string(kMenu) + "/" + panel);
        auto* group = find(std::string("/Canvas/") + panel)->getComponent<engine::ControlGroup>();
        find(kMenu)->getComponent<engine::ControlGroup>()->hide(); // only the panel's controls count
        for (core::Vec2 w : windows) {
            SCOPED_TRACE(std::string(panel) + " " + std::to_string(w.x) + " x " + std::to_string(w.y));
            EXPECT_EQ(layoutProblems(*canvasOf("/Canvas"), w), std::vector<std::string>{});
        }
        group->hide();
        find(kMenu)->getComponent<engine::ControlGroup>()->show();
    }
}

namespace {

// The controls the arrow keys reach from the first one on a canvas, going every way from each.
std::set<engine::Reactor*> arrowReach(engine::Canvas& canvas) {
    engine::FocusRing ring;
    ring.show(canvas);
    std::set<engine::Reactor*> seen;
    std::vector<engine::Reactor*> todo{ring.focused()};
    while (!todo.empty()) {
        engine::Reactor* at = todo.back();
        todo.pop_back();
        if (!at || !seen.insert(at).second) continue;
        for (auto way : {engine::FocusMove::Up, engine::FocusMove::Down, engine::FocusMove::Left,
                         engine::FocusMove::Right}) {
            engine::FocusRing from;
            from.show(canvas);
            while (from.focused() != at)
                from.move(canvas, engine::FocusMove::Next);
            from.move(canvas, way);
            todo.push_back(from.focused());
        }
    }
    return seen;
}

} // namespace

TEST_F(Hub, TheArrowKeysReachEveryControlOfEveryScreen) {
    open();
    rig.run(1.8);
    menu().More();
    rig.step();
    auto check = [&](const char* what, const char* canvasPath) {
        auto& canvas = *find(canvasPath)->getComponent<engine::Canvas>();
        const auto reachable = engine::FocusRing::reachable(canvas);
        EXPECT_FALSE(reachable.empty()) << what;
        EXPECT_EQ(arrowReach(canvas), std::set<engine::Reactor*>(reachable.begin(), reachable.end())) << what;
    };
    check("credits", "/Credits");
    press("/Credits/Panel/Close");
    check("news", "/News");
    press("/News/Panel/Close");
    rig.step();
    check("main menu", "/Canvas");
    press(std::string(kMenu) + "/Modes");
    check("mode screen", "/Canvas");
    press("/Canvas/Gamemodes/Back");
    for (const char* panel : {"Shop", "Settings"}) {
        press(std::string(kMenu) + "/" + panel);
        check(panel, "/Canvas");
        find(std::string("/Canvas/") + panel)->getComponent<engine::ControlGroup>()->hide();
    }
}
