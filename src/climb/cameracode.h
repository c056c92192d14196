#pragma once
// Cameracode: the run's view trails the ball from above and zooms out the farther it lags.
// Gadgets and camera zones shift the view target and add zoom through the public fields.

#include "core/vec.h"
#include "engine/behaviour.h"
#include "engine/render/camera.h"

namespace lc {
struct Comforts;
}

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

private:
    const lc::Comforts* comforts_ = nullptr; // reduced motion eases the view more gently
};

// Culling: culls against a fixed box around the camera, whatever its zoom: 18 units to each side,
// 15 below, 20 above, and from 0.001 to 5 units in front. The camera must therefore sit less than
// 5 units behind the play plane (the rig keeps its camera at z = -2.5); the usual z = -10 of other
// scenes would put every world renderer beyond the box, leaving only the UI.
class Culling : public engine::Behaviour {
public:
    static constexpr float kNear = 0.001f;
    static constexpr float kFar = 5.0f;

    engine::Ref<engine::Camera> cam; // the camera of this entity, bound at start

    void start() override;
    void frame(float dt) override;
    void onDisable() override;
};

} // namespace climb
