#include "engine/registry.h"

#include "engine/limits.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/register.h"

namespace engine {

const FieldBinding* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationBinding* TypeInfo::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

namespace {

void readMaterial(PhysicsMaterial& m, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"friction\": f, \"bounciness\": b}");
    for (auto& [k, v] : j.items()) {
        LoadContext::At at(ctx, k);
        if (k == "friction")
            FieldIO<float>::read(v, m.friction, ctx);
        else if (k == "bounciness")
            FieldIO<float>::read(v, m.bounciness, ctx);
        else
            ctx.fail("unknown field '" + k + "' of a physics material");
    }
}

template <class T> void colliderFields(TypeBuilder<T>& b) {
    b.field("isTrigger", &T::isTrigger)
        .field("offset", &T::offset)
        .field("density", &T::density)
        .custom("material",
                [](T& c, const nlohmann::json& j, LoadContext& ctx) { readMaterial(c.material, j, ctx); });
}

} // namespace

Registry::Registry() {
    add<RigidBody>("RigidBody")
        .custom("bodyType",
                [](RigidBody& rb, const nlohmann::json& j, LoadContext& ctx) {
                    std::string s;
                    FieldIO<std::string>::read(j, s, ctx);
                    if (s == "dynamic")
                        rb.bodyType = BodyType::Dynamic;
                    else if (s == "kinematic")
                        rb.bodyType = BodyType::Kinematic;
                    else if (s == "static")
                        rb.bodyType = BodyType::Static;
                    else
                        ctx.fail("a body type is \"dynamic\", \"kinematic\" or \"static\"");
                })
        .field("mass", &RigidBody::mass)
        .field("gravityScale", &RigidBody::gravityScale)
        // Box2D refuses negative damping outright.
        .field("linearDamping", &RigidBody::linearDamping, Span<float>{0.0f, 1000.0f})
        .field("angularDamping", &RigidBody::angularDamping, Span<float>{0.0f, 1000.0f})
        .field("fixedRotation", &RigidBody::fixedRotation)
        .field("continuous", &RigidBody::continuous)
        .field("simulated", &RigidBody::simulatedAtStart);

    auto circle = add<CircleCollider>("CircleCollider");
    colliderFields(circle);
    // A radius of nothing or less makes no shape at all; a huge one swallows the stage.
    circle.field("radius", &CircleCollider::radius, Span<float>{0.01f, 1000.0f});
    auto box = add<BoxCollider>("BoxCollider");
    colliderFields(box);
    box.field("size", &BoxCollider::size);
    auto poly = add<PolygonCollider>("PolygonCollider");
    colliderFields(poly);
    poly.custom("paths", [](PolygonCollider& p, const nlohmann::json& j, LoadContext& ctx) {
        FieldIO<std::vector<Outline>>::read(j, p.paths, ctx);
        for (size_t i = 0; i < p.paths.size(); ++i)
            if (p.paths[i].size() > limits::kMaxOutlinePoints) {
                LoadContext::At at(ctx, std::to_string(i));
                ctx.fail("an outline has at most " + std::to_string(limits::kMaxOutlinePoints) + " points");
            }
    });

    add<HingeJoint>("HingeJoint")
        .field("connectedBody", &HingeJoint::connectedBody)
        .field("anchor", &HingeJoint::anchor)
        .field("useLimits", &HingeJoint::useLimits)
        .custom("limits",
                [](HingeJoint& h, const nlohmann::json& j, LoadContext& ctx) {
                    std::array<float, 2> l{};
                    FieldIO<std::array<float, 2>>::read(j, l, ctx);
                    h.limitsAtStart = {l[0], l[1]};
                })
        .field("useMotor", &HingeJoint::useMotor)
        .field("motorSpeed", &HingeJoint::motorSpeed)
        .field("maxMotorTorque", &HingeJoint::maxMotorTorque)
        .needs([](const HingeJoint& h) {
            std::vector<std::string> out;
            if (h.connectedBody.get() && h.connectedBody.get() == h.entity().getComponent<RigidBody>())
                out.push_back("the connected body is the joint's own body; the joint is left out");
            return out;
        });

    registerPresentation(*this);
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> Registry::make(const TypeInfo& type) const {
    auto c = type.make();
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->typeName_ = type.name;
    return c;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : types_)
        out.push_back(k);
    return out;
}

} // namespace engine
