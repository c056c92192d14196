#pragma once
// Ballheat: the ball's activation radius. It lists the gadgets inside it and, on every physics step,
// turns the player's hold into their activation or deactivation calls.

#include "engine/behaviour.h"
#include "engine/object.h"

namespace lc {
struct Comforts;
}

#include <vector>

namespace gadgets {

class Ballheat : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Entity>> Heated;     // gadgets inside the radius, in order of entry
    std::vector<engine::Ref<engine::Entity>> TempHeated; // the snapshot the current pass walks
    engine::Ref<engine::Entity> part;                    // shown while the hold lasts
    engine::Ref<engine::Entity> ball;                    // passed to barrels, magnets and sliders
    bool automode = true; // thrusters fire while held; off, only on a fresh press

    void start() override;
    void frame(float dt) override;
    void physicsStep(float dt) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    // Switched off (the ball died): every listed gadget gets its last release and is dropped, since a
    // hidden radius hears no leave reports; a revive lists afresh what the radius then overlaps.
    void onDisable() override;

    // The dispatch for one listed gadget.
    void Heating(engine::Entity& heat, bool activated);
    // Overload for a listed reference, which may have gone since it was listed.
    void Heating(const engine::Ref<engine::Entity>& heat, bool activated);

    // The fire flag a thruster gets: automode, unless the pointer went down this frame; without
    // automode, whether the pointer or the space key went down this frame (or in the frame before,
    // when that one ran no physics step).
    bool fireFlag() const;
    // Whether the gadgets are held: the player's hold, or with tap-to-toggle the state the last tap
    // left.
    bool holding() const;

private:
    bool listed(const engine::Entity& e) const;
    void drop(const engine::Entity* e);

    const lc::Comforts* comforts_ = nullptr; // the app's; none in tests that give none
    bool latched_ = false;                   // tap-to-toggle: on after an odd number of taps
    bool wasHeld_ = false;                   // the player's hold last frame, to see a tap begin
    // A fresh press made in a frame that ran no physics step (50 steps a second under 60 frames):
    // the next step still reads it as fresh, or one press in six would fire nothing.
    bool freshPressOwed_ = false;
};

} // namespace gadgets
