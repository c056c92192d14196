#pragma once
// The orthographic camera that the scene is drawn through. It looks along +z from its entity's
// position; its size is half the height of the view in world units. Only renderers whose bounds
// meet the culling volume are drawn; the volume is projection x view unless set by game code.

#include "core/color.h"
#include "engine/component.h"
#include "engine/render/bounds.h"
#include "engine/render/matrix.h"

#include <optional>

namespace engine {

class Camera : public Component {
public:
    // The smallest half height a view is drawn with (content gives 0.01 and more).
    static constexpr float kMinOrthographicSize = 0.01f;
    // The thinnest depth between the clip planes a view is drawn with.
    static constexpr float kMinDepth = 0.01f;

    float orthographicSize = 5.0f;                  // half the view height, world units
    core::Color backgroundColor{0.1f, 0.1f, 0.15f}; // what shows where nothing is drawn
    float nearClip = 0.3f;                          // nearest distance in front of the camera that is drawn
    float farClip = 1000.0f;                        // farthest distance
    // Narrowest width over height that keeps the full view width: on a taller screen the view
    // grows in height instead of losing its sides (0: the height always rules).
    float minAspect = 0.0f;

    // Width over height of the view; the drawer sets it from the picture it draws into.
    float aspect() const { return aspect_; }
    void setAspect(float a) { aspect_ = a > 0.0f ? a : aspect_; }

    // Half the height of the view actually drawn: `orthographicSize`, or more on a screen narrower
    // than `minAspect`.
    float viewHalfHeight() const;

    // World to camera space (camera space looks down -z, as the projection expects).
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    // The volume renderers are culled against: clip space [-1, 1] on each axis.
    Mat4 cullingMatrix() const;
    void setCullingMatrix(const Mat4& m) { culling_ = m; }
    void resetCullingMatrix() { culling_.reset(); }

    // True when the box meets the culling volume.
    bool sees(const Bounds& b) const;

    // World point to picture pixels (y down) for a view of width x height pixels, and back.
    core::Vec2 worldToScreen(core::Vec3 world, float width, float height) const;
    core::Vec2 screenToWorld(core::Vec2 pixel, float width, float height) const;

private:
    float aspect_ = 540.0f / 960.0f;
    std::optional<Mat4> culling_;
};

} // namespace engine
