#include "shots.h"

#include "app/leaderboard_panel.h"
#include "app/overlay_host.h"
#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/cheer.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"
#include "platform/score_verdicts.h"

#include <memory>

namespace contactsheet {

namespace {

// Presses a button as a tap would.
std::function<void(engine::Engine&)> press(std::string path) {
    return [path](engine::Engine& e) {
        engine::Entity* at = e.scene().find(path);
        engine::Button* b = at ? at->getComponent<engine::Button>() : nullptr;
        if (!b)
            core::log::warning("contactsheet: no button " + path);
        else
            b->click({});
    };
}

// Stops the camera following the ball and centres it at height y.
std::function<void(engine::Engine&)> lookAt(float y) {
    return [y](engine::Engine& e) {
        for (auto& ent : e.scene().entities())
            if (auto* cam = ent->getComponent<climb::Cameracode>()) {
                cam->setEnabled(false);
                const core::Vec3 p = ent->transform().position();
                ent->transform().setPosition({0.0f, y, p.z});
            }
    };
}

std::function<void(engine::Engine&)> cheer(std::string path) {
    return [path](engine::Engine& e) {
        engine::Entity* at = e.scene().find(path);
        if (auto* c = at ? at->getComponent<climb::Cheer>() : nullptr)
            c->Celebrate();
        else
            core::log::warning("contactsheet: no cheer " + path);
    };
}

std::function<void(engine::Engine&)> die() {
    return [](engine::Engine& e) {
        // The ball may be held by a thruster (its child), so it is looked for by what it is.
        for (auto& ent : e.scene().entities())
            if (auto* b = ent->alive() ? ent->getComponent<climb::ball>() : nullptr) {
                b->Death();
                return;
            }
    };
}

// What an online board says when it refuses a score, at about its longest.
constexpr const char* kRefusal =
    "another account's run: its presses repeat a climb already kept on this board";

// The board's refusal of the score, arriving now (the game-over screen shows one that comes while it
// is up).
std::function<void(engine::Engine&)> refuseScore() {
    struct Refused : platform::ScoreVerdicts {
        std::string lastRefusal() const override { return kRefusal; }
        int refusals() const override { return count; }
        int count = 0;
    };
    auto verdicts = std::make_shared<Refused>();
    return [verdicts](engine::Engine& e) {
        e.services().provide<platform::ScoreVerdicts>(*verdicts);
        ++verdicts->count;
    };
}

// The leaderboard screen of an online game whose last score on the height board was refused.
std::function<void(engine::Engine&)> refusedBoards() {
    return [](engine::Engine& e) {
        app::OverlayHost host;
        host.attach(e);
        platform::LeaderboardListing normal{"n", "Best height", "Ann", 130};
        normal.online = true;
        normal.refused = kRefusal;
        const char* names[] = {"Lava Lord", "Mia",  "Kofi",  "Rin", "Sasha",
                               "Tom",       "Ines", "Yusuf", "Lea", "Bo"};
        for (int i = 0; i < 10; ++i)
            normal.top.push_back(
                {i + 1, names[i], 900 - 37 * i, false, "000000000000000" + std::to_string(i)});
        normal.rank = 37;
        normal.total = 1204;
        normal.around = {{36, "Pip", 131, false}, {37, "Ann", 130, true}, {38, "Zed", 128, false}};
        platform::LeaderboardListing survival{"s", "Best survival", "Ann", 88};
        survival.online = true;
        survival.top = {{1, "Mia", 412, false, "00000000000000a1"}, {2, "Ann", 88, true, "00000000000000a2"}};
        survival.rank = 2;
        survival.total = 2;
        app::DrawnLeaderboardScreen(host).show({normal, survival});
    };
}

} // namespace

std::vector<Shot> allShots() {
    const std::string menu = "/Canvas/Intro/Mainmenu/";
    std::vector<Shot> s;
    s.push_back({"Hub", "Accueil", {{150, {}}}});
    s.push_back({"Modes", "Accueil", {{150, press(menu + "Modes")}, {40, {}}}});
    s.push_back({"Shop", "Accueil", {{150, press(menu + "Shop")}, {40, {}}}});
    s.push_back({"Settings", "Accueil", {{150, press(menu + "Settings")}, {40, {}}}});
    s.push_back({"Credits", "Accueil", {{150, press(menu + "Credits")}, {40, {}}}});
    s.push_back({"Rubies", "Accueil", {{150, press(menu + "Rubies")}, {40, {}}}});
    s.push_back({"Climb", "Volcano", {{90, {}}}, 60, 4});
    s.push_back({"New record", "Volcano", {{80, cheer("/Canvas/RecordCheer")}, {12, {}}}, 60, 4});
    s.push_back({"Pause", "Volcano", {{40, press("/Canvas/PauseButton")}, {20, {}}}});
    s.push_back({"Revive offer", "Volcano", {{40, die()}, {150, {}}}});
    s.push_back(
        {"Revived", "Volcano", {{40, die()}, {150, press("/Canvas/ReviveOffer/Panel/Pay")}, {8, {}}}});
    s.push_back(
        {"Score refused",
         "Volcano",
         {{40, die()}, {150, press("/Canvas/ReviveOffer/Panel/Skip")}, {20, refuseScore()}, {10, {}}}});
    s.push_back({"Boards, refused score", "Accueil", {{150, refusedBoards()}, {20, {}}}});
    s.push_back({"Ruby Cavern", "RubyCavern", {{90, {}}}});
    s.push_back({"Tutorial", "New tutorial", {{90, {}}}});
    // The gadget gallery, two rows a picture.
    const char* rows[] = {"Flippers, thrusters, rails", "Magnets, pipes", "Sliders, suction", "Pieces"};
    for (int i = 0; i < 4; ++i)
        // Held at the picture, so the driven gadgets show lit.
        s.push_back(
            {rows[i], "Gadgets", {{30, lookAt(8.0f + 16.0f * static_cast<float>(i))}, {30, {}}}, 50, 30});
    return s;
}

} // namespace contactsheet
