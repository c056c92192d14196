#include "engine/render/look_signature.h"

#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "engine/ui/rect.h"

#include <bit>
#include <string_view>

namespace engine {

namespace {

class Mixer {
public:
    void add(std::uint64_t v) { h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2); }
    void add(float f) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
    void add(double d) { add(std::bit_cast<std::uint64_t>(d)); }
    void add(bool b) { add(static_cast<std::uint64_t>(b ? 1 : 2)); }
    void add(int i) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(i))); }
    void add(core::Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(core::Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(core::Color c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void add(std::string_view s) {
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : s)
            h = (h ^ c) * 1099511628211ull;
        add(h);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

void addGradient(Mixer& m, const Gradient& g) {
    for (const auto& k : g.colorKeys) {
        m.add(k.color);
        m.add(k.time);
    }
    for (const auto& k : g.alphaKeys) {
        m.add(k.alpha);
        m.add(k.time);
    }
}

// What a drawn component shows beyond its entity's place, its ambient motion into `ambient`.
// Components that draw nothing add nothing.
void addLook(Mixer& m, Mixer& ambient, const Component& c, double scaledTime) {
    if (const auto* r = dynamic_cast<const Renderer*>(&c)) {
        m.add(r->shown);
        m.add(r->sortingOrder);
    }
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(&c)) {
        // A swapped picture is an animation frame; what the player picks shows at once by the input.
        ambient.add(s->sprite.get());
        m.add(s->color);
        m.add(static_cast<int>(s->drawMode));
        m.add(s->size);
        m.add(s->flipX);
        m.add(s->flipY);
        m.add(s->naturalSize());
    } else if (const auto* l = dynamic_cast<const LineRenderer*>(&c)) {
        for (const auto& p : l->points)
            m.add(p);
        m.add(l->useWorldSpace);
        m.add(l->startWidth);
        m.add(l->endWidth);
        addGradient(m, l->gradient);
        m.add(l->textureOffset);
        // A scrolling texture moves with scaled time.
        if (l->textureScroll.x != 0.0f || l->textureScroll.y != 0.0f) ambient.add(scaledTime);
    } else if (const auto* t = dynamic_cast<const TrailRenderer*>(&c)) {
        // A trail's points fade as they age; with none there is nothing to draw.
        ambient.add(t->positionCount());
        if (t->positionCount() > 0) ambient.add(scaledTime);
    } else if (const auto* p = dynamic_cast<const ParticleSystem*>(&c)) {
        ambient.add(p->particleCount());
        ambient.add(p->time());
        ambient.add(p->isPlaying());
    } else if (const auto* cam = dynamic_cast<const Camera*>(&c)) {
        m.add(cam->orthographicSize);
        m.add(cam->backgroundColor);
    } else if (const auto* g = dynamic_cast<const Graphic*>(&c)) {
        m.add(g->color);
        if (const auto* i = dynamic_cast<const Image*>(g)) m.add(i->sprite.get());
        if (const auto* x = dynamic_cast<const Text*>(g)) {
            m.add(std::string_view(x->text));
            m.add(x->fontSize);
            m.add(static_cast<int>(x->align));
            m.add(x->bold);
        }
    } else if (const auto* grp = dynamic_cast<const ControlGroup*>(&c)) {
        m.add(grp->alpha);
    } else if (const auto* u = dynamic_cast<const UiRect*>(&c)) {
        m.add(u->anchorMin);
        m.add(u->anchorMax);
        m.add(u->pivot);
        m.add(u->anchoredPosition);
        m.add(u->sizeDelta);
    } else if (const auto* sl = dynamic_cast<const Slider*>(&c)) {
        m.add(sl->value());
        m.add(sl->fillColor);
    } else if (const auto* tg = dynamic_cast<const Toggle*>(&c)) {
        m.add(tg->isOn());
    } else if (const auto* dd = dynamic_cast<const Dropdown*>(&c)) {
        m.add(dd->value());
    } else if (const auto* cv = dynamic_cast<const Canvas*>(&c)) {
        m.add(cv->sortingOrder);
        m.add(cv->focus().visible());
        m.add(cv->focus().focused());
    }
}

void addScene(Mixer& m, Mixer& ambient, const Scene& scene, double scaledTime) {
    for (const auto& e : scene.entities()) {
        if (!e->alive()) continue;
        m.add(e->activeInHierarchy());
        if (!e->activeInHierarchy()) continue;
        m.add(static_cast<const void*>(e->parent()));
        const Transform& t = e->transform();
        m.add(t.localPosition());
        m.add(t.localRotation());
        m.add(t.localScale());
        for (const auto& c : e->components())
            if (c->alive() && c->enabled()) addLook(m, ambient, *c, scaledTime);
    }
}

} // namespace

LookParts lookParts(Engine& engine, int width, int height) {
    Mixer m, ambient;
    m.add(width);
    m.add(height);
    m.add(engine.brightness());
    const double scaledTime = engine.time().time();
    addScene(m, ambient, engine.persistent(), scaledTime);
    addScene(m, ambient, engine.scene(), scaledTime);
    return {ambient.value(), m.value()};
}

std::uint64_t lookSignature(Engine& engine, int width, int height) {
    return lookParts(engine, width, height).whole();
}

} // namespace engine
