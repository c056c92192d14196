#pragma once
// slider: a curved conveyor surface. Slow bodies on it are dragged along and pressed onto it, with
// gravity reversed while they climb; while the hold lasts the ball is kicked off the surface, and
// when it leaves a kicked slider it gets a boost along the slide and a sound.

#include "core/vec.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/resources.h"

#include <cstdint>

namespace curves {
class spline;
}

namespace engine {
class RigidBody;
}

namespace gadgets {

class slider : public engine::Behaviour {
public:
    // Template settings.
    std::int32_t dir = 1;                 // direction of the drag along the surface, +1 or -1
    std::int32_t sol = 1;                 // a second sign of the drag and of the camera offset
    engine::SpriteHandle slid;            // the line's texture at rest
    engine::SpriteHandle rslid;           // used instead of slid when dir < 0
    engine::SpriteHandle fleche;          // the line's texture while the hold lasts (arrows)
    bool decaled = false;                 // the camera shifts along the slide while the ball touches
    engine::TemplateRef explo;            // the effect cloned at a kick
    engine::Ref<engine::AudioSource> aud; // plays at the boost

    // State.
    engine::Ref<curves::spline> spliny;
    engine::Ref<engine::LineRenderer> line;
    core::Vec2 normalz{}; // the ball's last contact normal, pointing into the surface; 0 apart
    bool exited = false;  // armed by a kick: the boost comes when the ball next leaves

    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onCollisionStay(const engine::Collision& c) override;
    void onCollisionExit(const engine::Collision& c) override;

    // The drag of one step for a body on the surface with the contact normal force.
    core::Vec2 Tract(core::Vec2 force, const engine::RigidBody& rigid) const;
    // Gravity reversed while the body rises, normal otherwise.
    void updown(engine::RigidBody& obj);
    // One physics step of the hold (acti) or of its absence, from the activation radius.
    void Jump(engine::Entity& ball, bool acti);

    static constexpr float kMaxDragSpeed = 15.0f;

private:
    void drag(const engine::Collision& c);
    void setTexture(const engine::SpriteHandle& s);
};

} // namespace gadgets
