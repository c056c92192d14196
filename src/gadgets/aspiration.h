#pragma once
// aspiration: a suction zone. While the ball is inside its trigger area it draws the ball toward
// the zone's centre on every frame step (a negative `way` pushes it away).

#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/object.h"

namespace gadgets {

class aspiration : public engine::Behaviour {
public:
    float way = 1.0f;                     // velocity added per frame step toward the centre
    engine::Ref<engine::AudioSource> aud; // ours: plays when the ball comes in (none: silent)

    void frame(float dt) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    bool aspiring() const { return aspiring_; }

private:
    bool aspiring_ = false;
    engine::Ref<engine::Entity> ball_; // the ball last seen coming in
};

} // namespace gadgets
