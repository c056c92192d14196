#pragma once
// Cameracode: the run's view trails the ball from above and zooms out the farther it lags.
// Gadgets and camera zones shift the view target and add zoom through the public fields.

#include "core/vec.h"
#include "engine/behaviour.h"
#include "engine/render/camera.h"

namespace climb {

class Cameracode : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> dad;  // the camera rig that is moved; its first child carries the camera
    engine::Ref<engine::Entity> self; // the entity followed: the ball
    core::Vec3 decalcam{};            // gadget offset of the view target; cleared at every stage entry
    core::Vec3 decalcam2{};           // camera-zone offset of the view target
    float basesizecam = 4.5f;         // orthographic size with the rig on the ball
    float sizecam = 0.0f;             // extra zoom a gadget asks for; cleared at every stage entry
    float sizecam2 = 0.0f;            // extra zoom a camera zone asks for
    float sizeplus = 0.0f;            // current extra zoom, easing toward sizecam
    float sizeplus2 = 0.0f;           // current extra zoom, easing toward sizecam2
    engine::Ref<engine::Camera> cam;  // the camera on the first child of dad, bound at start

    void start() override;
    void frame(float dt) override;
};

// Culling: culls against a fixed box around the camera, whatever its zoom.
class Culling : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam; // the camera of this entity, bound at start

    void start() override;
    void frame(float dt) override;
    void onDisable() override;
};

} // namespace climb
