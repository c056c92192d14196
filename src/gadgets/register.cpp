#include "gadgets/register.h"

#include "curves/solidspline.h"
#include "curves/spline.h"
#include "engine/audio/clip_field.h"
#include "engine/entity.h"
#include "engine/fields.h"
#include "engine/physics/collider.h"
#include "engine/registry.h"
#include "engine/render/line_renderer.h"
#include "gadgets/aimant.h"
#include "gadgets/aspiration.h"
#include "gadgets/ballheat.h"
#include "gadgets/flip.h"
#include "gadgets/gear.h"
#include "gadgets/heatobject.h"
#include "gadgets/ondown.h"
#include "gadgets/ondownscale.h"
#include "gadgets/pipe.h"
#include "gadgets/propulseur.h"
#include "gadgets/rail.h"
#include "gadgets/register_pieces.h"
#include "gadgets/slider.h"

namespace gadgets {

void registerBehaviours(engine::Registry& r) {
    // A component's kind is already named by "type" in content, so the code is also read as "code".
    r.add<Heatobject>("Heatobject").field("type", &Heatobject::type).field("code", &Heatobject::type);
    r.add<Ballheat>("Ballheat")
        .field("part", &Ballheat::part)
        .field("ball", &Ballheat::ball)
        .field("automode", &Ballheat::automode);

    r.add<flip>("flip")
        .field("hinge", &flip::hinge)
        .field("right", &flip::right)
        .field("power", &flip::power)
        .field("skinner", &flip::skinner)
        .field("glow", &flip::glow)
        .operation("Skinning", &flip::Skinning);
    r.add<gear>("gear")
        .field("dir", &gear::dir)
        .field("power", &gear::power)
        .field("engre", &gear::engre)
        .field("glow", &gear::glow);

    r.add<Ondown>("Ondown")
        .field("pressed", &Ondown::pressed)
        .field("normal", &Ondown::normal)
        .field("decal", &Ondown::decal)
        .operation("OnPointerDown", &Ondown::OnPointerDown)
        .operation("OnPointerUp", &Ondown::OnPointerUp);
    r.add<Ondownscale>("Ondownscale")
        .operation("OnPointerDown", &Ondownscale::OnPointerDown)
        .operation("OnPointerUp", &Ondownscale::OnPointerUp);

    r.add<propulseur>("propulseur")
        .field("power", &propulseur::power)
        .field("rot", &propulseur::rot)
        .field("rotplus", &propulseur::rotplus)
        .field("rots", &propulseur::rots)
        .field("speed", &propulseur::speed)
        .field("interval", &propulseur::interval)
        .field("trigger", &propulseur::trigger)
        .field("decal", &propulseur::decal)
        .field("size", &propulseur::size)
        .field("line", &propulseur::line)
        .field("part", &propulseur::part)
        .field("audios", &propulseur::audios)
        .field("catchsound", &propulseur::catchsound)
        .field("allclip", &propulseur::allclip)
        .field("currentrot", &propulseur::currentrot);

    r.add<aimant>("aimant")
        .field("wave", &aimant::wave)
        .field("destruct", &aimant::destruct)
        .field("destructskin", &aimant::destructskin)
        .field("breakable", &aimant::breakable)
        .custom("alive",
                [](aimant& m, const nlohmann::json& j, engine::LoadContext& ctx) {
                    bool on = true;
                    engine::FieldIO<bool>::read(j, on, ctx);
                    m.alive = on;
                })
        .field("c", &aimant::c)
        .field("ai", &aimant::ai)
        .field("hum", &aimant::hum)
        .field("burstsound", &aimant::burstsound)
        .field("glow", &aimant::glow)
        .needs([](const aimant& m) {
            std::vector<std::string> out;
            if (!m.entity().getComponent<engine::CircleCollider>())
                out.push_back("aimant: the magnet's entity has no CircleCollider (it pulls nothing solid)");
            if (!m.wave) out.push_back("aimant: the field 'wave' names no ParticleSystem (no wave is shown)");
            if (m.breakable && !m.destruct)
                out.push_back(
                    "aimant: the field 'destruct' names no ParticleSystem (the burst shows nothing)");
            return out;
        });

    r.add<pipe>("pipe")
        .field("aspi", &pipe::aspi)
        .field("expi", &pipe::expi)
        .field("nexttube", &pipe::nexttube)
        .field("entersound", &pipe::entersound)
        .field("exitsound", &pipe::exitsound)
        .needs([](const pipe& p) {
            std::vector<std::string> out;
            if (!p.entity().getComponent<curves::spline>())
                out.push_back("pipe: the pipe's entity has no spline (the field 'spline' it rides along)");
            if (!p.entity().getComponent<engine::CircleCollider>())
                out.push_back("pipe: the pipe's entity has no CircleCollider (its mouth)");
            return out;
        });
    r.add<slider>("slider")
        .field("dir", &slider::dir)
        .field("sol", &slider::sol)
        .field("slid", &slider::slid)
        .field("rslid", &slider::rslid)
        .field("fleche", &slider::fleche)
        .field("decaled", &slider::decaled)
        .field("explo", &slider::explo)
        .field("aud", &slider::aud)
        .needs([](const slider& s) {
            std::vector<std::string> out;
            const engine::Entity& e = s.entity();
            if (!e.getComponent<curves::spline>()) out.push_back("slider: the slider's entity has no spline");
            if (!e.getComponent<engine::LineRenderer>())
                out.push_back("slider: the slider's entity has no LineRenderer");
            bool solid = false;
            for (auto* c : e.getComponents<engine::Collider>())
                solid = solid || !c->isTrigger;
            // A Solidspline builds the surface at start.
            if (!solid && !e.getComponent<curves::Solidspline>())
                out.push_back("slider: the slider's entity has no solid collider (its surface)");
            if (!s.explo)
                out.push_back("slider: the field 'explo' names no effect template (a kick shows nothing)");
            return out;
        });
    r.add<aspiration>("aspiration")
        .field("way", &aspiration::way)
        .field("aud", &aspiration::aud)
        .needs([](const aspiration& a) {
            std::vector<std::string> out;
            bool trigger = false;
            for (auto* c : a.entity().getComponents<engine::Collider>())
                trigger = trigger || c->isTrigger;
            if (!trigger)
                out.push_back("aspiration: the zone's entity has no trigger collider (it draws nothing)");
            return out;
        });

    r.add<rail>("rail")
        .field("train", &rail::train)
        .field("locs", &rail::locs)
        .field("interval", &rail::interval)
        .field("speed", &rail::speed)
        .field("displacing", &rail::displacing)
        .field("trigger", &rail::trigger)
        .field("dropy", &rail::dropy)
        .field("higherdrop", &rail::higherdrop)
        .field("currentloc", &rail::currentloc);

    registerPieces(r);
}

} // namespace gadgets
