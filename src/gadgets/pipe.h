#pragma once
// pipe: swallows the ball that touches its mouth, carries it along the curve of the entity's spline
// out of the physics, and throws it out of the far end along the curve at twice its entry speed,
// or hands it straight on to the pipe that follows.

#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/object.h"

namespace curves {
class spline;
}

namespace gadgets {

class pipe : public engine::Behaviour {
public:
    // Template settings.
    engine::Ref<engine::Entity> aspi;            // the piece at the mouth, moved to the curve's start
    engine::Ref<engine::Entity> expi;            // the piece at the exit, moved near the curve's end
    engine::Ref<engine::Entity> nexttube;        // a pipe that takes the ball on, normally none
    engine::Ref<engine::AudioSource> entersound; // ours: plays when the pipe swallows the ball
    engine::Ref<engine::AudioSource> exitsound;  // ours: plays when it throws the ball out

    // State.
    engine::Ref<curves::spline> spliny; // the entity's spline, found at start
    float scaled = 1.0f;                // world scale along x, read at start
    bool lerping = false;               // a ball is being carried
    engine::Ref<engine::Entity> train;  // the carried ball
    float T = 0.0f;                     // ride position along the curve
    float speed = 1.0f;                 // set at each entry from the ball's speed

    void start() override;
    void frame(float dt) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onRemove() override;

    // The release at the end of a ride: on to nexttube, or out along the curve's end.
    void nextpipe();
    // Ours: the entry of a chained pipe, which takes the ball over from the pipe before it with
    // that pipe's speed; its ride starts at T = 0 with the ball still out of the physics.
    void takeOver(engine::Entity& ball, float withSpeed);

private:
    void swallow(engine::Entity& ball);
    void release(engine::Entity& ball, bool throwOut);
};

} // namespace gadgets
