#include "shots.h"

#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/cheer.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"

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
    s.push_back({"Ruby Cavern", "RubyCavern", {{90, {}}}});
    s.push_back({"Tutorial", "New tutorial", {{90, {}}}});
    // The gadget gallery, two rows a picture.
    const char* rows[] = {"Flippers, thrusters, rails", "Magnets, pipes", "Sliders, suction", "Pieces"};
    for (int i = 0; i < 4; ++i)
        // Held at the picture, so the driven gadgets show lit.
        s.push_back({rows[i], "Gadgets", {{30, lookAt(8.0f + 16.0f * static_cast<float>(i))}, {30, {}}}, 50, 30});
    return s;
}

} // namespace contactsheet
