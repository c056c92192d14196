#pragma once
// A tutorial hint zone: while the ball is inside its trigger area the hint display shows, and the
// hint animator plays the hint the zone is about (its "Select" value), placed where it covers none
// of the gadgets it explains.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"

#include <vector>

namespace engine {
class Animator;
}

namespace lc {

class HintZone : public engine::Behaviour {
public:
    // Template settings.
    engine::Ref<engine::Entity> ui;                   // the hint display, shown while the ball is in the zone
    engine::Ref<engine::Animator> anim;               // its integer parameter "Select" picks the hint
    std::vector<engine::Ref<engine::Entity>> gadgets; // what the hint explains; it never covers them

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    // While its hint shows, keeps the display off the gadgets it explains.
    void frame(float dt) override;
    // The ball inside the zone while this zone's hint shows; none otherwise.
    const engine::Entity* showingFor() const { return showing_ ? ball_.get() : nullptr; }

protected:
    // `select`: the hint this zone shows; `needsAnimator`: without an animator the zone shows
    // nothing (the flipper zone), otherwise the display still shows, with a warning.
    HintZone(int select, bool needsAnimator) : select_(select), needsAnimator_(needsAnimator) {}

private:
    int select_;
    bool needsAnimator_;
    bool showing_ = false; // this zone showed the display and the ball is still inside
    engine::Ref<engine::Entity> ball_;
};

} // namespace lc
