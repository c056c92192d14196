#pragma once
// bounce: the bumper. Any body that hits it is kicked along the bumper's up axis, with a sound
// and an animation.

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/object.h"

namespace gadgets {

class bounce : public engine::Behaviour {
public:
    // The animator state played on each kick.
    static constexpr const char* kKickState = "kick";

    float force = 20.0f;                    // kick speed
    engine::Ref<engine::AudioSource> boing; // played on each kick
    engine::Ref<engine::Animator> bong;     // plays its "kick" state on each kick
    bool up = true;                         // a falling body's velocity is replaced, not added to

    void onCollisionEnter(const engine::Collision& c) override;
};

} // namespace gadgets
