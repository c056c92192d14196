#pragma once
// The pause panel and the game-over screen of a run.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/ui/group.h"

#include <string>
#include <string_view>

namespace climb {

class Playermanager;

class Pause : public engine::Behaviour {
public:
    engine::Ref<engine::ControlGroup> canvas; // the panel's group, bound to its own entity at start
    engine::Ref<engine::Entity> id;           // the level marker (entity carrying the `id` behaviour)
    engine::TemplateRef load;                 // the loading screen
    engine::Ref<Playermanager> Saver;         // the run keeper

    void start() override;
    // The pad's start button (the key "pause") opens the panel as a tap on the pause button does.
    void frame(float dt) override;

    // Opens the panel and freezes time; also what losing focus calls.
    void Getting();
    void Resuming();
    void Replaying();
    void Settings(bool showing);
    void Leaving();

private:
    bool pauseHeld_ = true; // a start press held when the run began does not pause it
};

class gameover : public engine::Behaviour {
public:
    // The online board's refusal of the score, as the screen says it, cut to its two lines.
    static constexpr std::string_view kRefused = "Score not accepted: ";
    static constexpr std::size_t kNoticeChars = 72;

    engine::Ref<engine::Entity> levelid; // the level marker, found at "/LevelID" at start
    engine::TemplateRef load;            // the loading screen
    engine::Ref<engine::Entity> notice;  // the line that tells of a refused score (a Text)

    void start() override;
    // A refusal that arrives while the screen is up (the score is posted as the run ends) is shown.
    void frame(float dt) override;
    void Replaying();
    void Leaving();

    static std::string noticeFor(const std::string& reason);

private:
    int refusalsSeen_ = 0;
};

} // namespace climb
