#pragma once
// A tutorial hint zone: while the ball is inside its trigger area the hint display shows, and the
// hint animator plays the hint the zone is about (its "Select" value).

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"

namespace engine {
class Animator;
}

namespace lc {

class HintZone : public engine::Behaviour {
public:
    // Template settings.
    engine::Ref<engine::Entity> ui;     // the hint display, shown while the ball is in the zone
    engine::Ref<engine::Animator> anim; // its integer parameter "Select" picks the hint

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    // `select`: the hint this zone shows; `needsAnimator`: without an animator the zone shows
    // nothing (the flipper zone), otherwise the display still shows, with a warning.
    HintZone(int select, bool needsAnimator) : select_(select), needsAnimator_(needsAnimator) {}

private:
    int select_;
    bool needsAnimator_;
};

} // namespace lc
