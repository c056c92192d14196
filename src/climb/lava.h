#pragma once
// Lava: rises toward the ball, closing a fraction of the gap every frame plus a slow creep; its
// three surface tiles leapfrog sideways to stay under the camera. Lavascript is its deadly surface;
// Spawnlava makes a lava below the ball; lavafaille destroys a target, or sets off a barrel, when
// layer 9 reaches it.

#include "core/vec.h"
#include "engine/behaviour.h"
#include "engine/fields.h"

#include <cstdint>

namespace climb {

class Playermanager;

class Lava : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> Cams;                  // the camera rig; the tiles follow its x
    engine::Ref<engine::Entity> Ball;                  // the lava rises toward it
    float Speed = 4.0f;                                // divides the catch-up fraction
    bool volcan = true;                                // the lava rises
    bool normal = false;                               // rising suspended by a water sink
    bool water = false;                                // a water sink is running
    float wt = 0.0f;                                   // progress of the water sink, 0..1
    float _startPosition = 0.0f;                       // lava height when the sink started
    engine::Ref<engine::Entity> left, vertical, right; // the surface tiles, left to right
    std::int32_t direction = 0;         // last tile move: 0 to the right end, 1 to the left end
    engine::Ref<engine::Entity> Centre; // marker of the middle tile's x
    core::Vec2 magnit{};                // the rig's last offset from Centre
    float decal = 4.5f;                 // half a tile's width
    bool survival = false;              // catch-up grows with height
    float f = 1.0f;                     // catch-up factor
    engine::Ref<Playermanager> Saver;   // the run keeper; its height drives f in survival

    void frame(float dt) override;
    // A water sink under way keeps its starting height in the shifted world.
    void originShifted(core::Vec3 shift) override { _startPosition -= shift.y; }

    // One leapfrog: 0 moves the left tile to the right end, 1 the right tile to the left end.
    void Replace(std::int32_t dir);
    // Moves range by (dis.x, dis.y, 0).
    void Displace(engine::Entity* range, core::Vec2 dis);
};

class Lavascript : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

class Lavagoal;

class Spawnlava : public engine::Behaviour {
public:
    engine::TemplateRef lavapre;      // a lava
    engine::Ref<Lavagoal> goaling;    // the goal that is handed the new lava, if any
    engine::Ref<engine::Entity> ball; // the ball the new lava chases
    engine::Ref<engine::Entity> cam;  // the camera rig

    void onTriggerEnter(engine::Collider& other) override;

private:
    bool fired_ = false; // fires once, even when several colliders enter in one step
};

class lavafaille : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> todestroy;

    void onTriggerEnter(engine::Collider& other) override;
    void special();
};

} // namespace climb
