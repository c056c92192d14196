#pragma once
// Mainmenu: the hub's main menu. It starts a climb or the tutorial through the loading screen,
// opens the credits, posts the records and shows the leaderboards, signs the player in (which also
// pulls the cloud copy of the progress), shows the news window once per player record, and skips
// the intro animations.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"
#include "engine/ui/controls.h"
#include "state/game_context.h"

#include <memory>

namespace engine {
class ControlGroup;
class Image;
} // namespace engine

namespace climb {
class Counter;
class counterrecord;
class Playermanager;
} // namespace climb

namespace lc {

class SaveCloudy;

class Mainmenu : public engine::Behaviour {
public:
    explicit Mainmenu(GameContext context) : context_(context) {}

    engine::Ref<engine::ControlGroup> canvas; // the screen's own group, taken at start
    // Template settings.
    engine::TemplateRef load;                   // the loading screen
    engine::Ref<engine::Entity> Quick;          // removed 1.5 s after the menu starts
    engine::TemplateRef credit;                 // the credits window
    engine::Ref<climb::Counter> coiner;         // the hub's coin display
    engine::Ref<climb::counterrecord> recorder; // the hub's record display
    engine::Ref<engine::Image> flip;            // the flipper picture, in the equipped skin
    engine::TemplateRef windows;                // the news window
    engine::Ref<climb::Playermanager> Saver;    // the hub's run keeper
    engine::Ref<engine::Entity> intr;           // carries the intro state "UIintro"
    engine::Ref<engine::Entity> intrcam;        // carries the camera intro state "introcam"
    engine::Ref<engine::Text> account;          // the sign-in button's label: says whether signed in
    // State.
    std::shared_ptr<SaveCloudy> g;    // the menu's cloud-save object, made at start
    engine::Ref<engine::Entity> cred; // the credits window now open, if any

    static constexpr double kNewsDelay = 1.75; // seconds from the start to the news window
    static constexpr double kQuickLife = 1.5;  // seconds `Quick` stays
    static constexpr double kSkipTo = 5.0;     // where the skip puts both intro animations

    void start() override;
    // Keeps the sign-in button's label to the account's state, which answers arrive to change.
    void frame(float dt) override;

    void refreshflipui();
    void news();
    void Play();
    void Tutorial();
    void More();
    void Leader();
    void Connect();
    void Auth();
    void Animskip();
    void show(bool showing);

    static constexpr const char* kSignIn = "Sign in";
    static constexpr const char* kSwitch = "Switch account";

private:
    engine::Sequence newsLater();
    void open(const std::string& level);
    void postAndShowLeaderboards();

    GameContext context_;
};

} // namespace lc
