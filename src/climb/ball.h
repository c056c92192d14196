#pragma once
// ball: the player's piece. It keeps the run's height up to date, credits pickups, shows the
// equipped skin and runs the death sequence.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/render/sprite_renderer.h"

#include <cstdint>
#include <string>

namespace climb {

class Cheer;
class Playermanager;
class resurrect;

// The ball's `alive` flag. Its name hides the engine's alive() of every component, so the flag also
// answers that call: `b.alive` is the run's flag, `b.alive()` whether the behaviour still exists.
class Lifeflag {
public:
    explicit Lifeflag(const engine::Object* owner) : owner_(owner) {}
    operator bool() const { return on_; }
    Lifeflag& operator=(bool on) {
        on_ = on;
        return *this;
    }
    bool operator()() const { return owner_->alive(); }

private:
    const engine::Object* owner_;
    bool on_ = true;
};

class ball : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> Camera;          // the camera rig carrying Cameracode
    engine::Ref<engine::Entity> ballheat;        // the activation radius; hidden at death
    engine::TemplateRef gameover;                // the game-over screen
    engine::Ref<engine::Entity> coincounter;     // the HUD coin counter (Counter)
    Lifeflag alive{this};                        // false from a death until a revive
    engine::Ref<engine::Entity> pausebutt;       // the pause button; hidden at death
    engine::Ref<resurrect> resu;                 // the revive offer; none in scenes without revives
    engine::Ref<engine::Entity> Screendeath;     // set at death: the game-over screen clone
    engine::TemplateRef plusrub;                 // popup: a ruby new to its slot
    engine::TemplateRef dejarub;                 // popup: the slot already held that colour
    engine::Ref<engine::SpriteRenderer> skinner; // the ball's own sprite, bound at start
    engine::Ref<Playermanager> Saver;            // the run keeper
    engine::TemplateRef explosion;               // effect where the ball dies
    engine::TemplateRef scores;                  // the score panel shown with the game-over screen
    engine::Ref<Cheer> recordcheer;              // the new record's flourish, at the moment it is passed

    void start() override;
    void frame(float dt) override;

    // Shows the equipped ball skin on `skinner`.
    void equipskin();
    // Adds coins to the run count and the HUD counter.
    void coinplus(std::int32_t coin);
    // Records a ruby of colour `collect` in slot `id` (0..5), with a popup.
    void Rubisplus(const std::string& collect, std::int32_t id);
    // The death sequence; `ways` has no effect.
    void Death(std::int32_t ways = 0);
    // Raises the height offset (and so the height score) by decal.
    void Upmeter(float decal);
    // The score panel beside the game-over screen: this run's height and the mode's best.
    void showScores(bool newRecord);

private:
    // The mode's record when the run began (read at its first frame); a first run has none to pass.
    std::int32_t recordAtStart();
    bool passedRecord(float height);

    bool recordCelebrated_ = false; // "New record!" has shown in this run
    bool recordCheered_ = false;    // the flourish has played in this run
    std::int32_t runRecord_ = -1;   // the mode's record when the run began
};

// A trigger area that kills the entity tagged "Player".
class Deathtrigger : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

// A trigger area that kills the ball when the camera rig (layer 13) reaches it.
class anticheat : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace climb
