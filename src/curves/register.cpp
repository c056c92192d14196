#include "curves/register.h"

#include "curves/solidspline.h"
#include "curves/spline.h"
#include "engine/registry.h"

namespace curves {

namespace {

// A chain of curves: a list of records, each {"points": [four 3-vectors]}.
void readCurves(spline& s, const nlohmann::json& j, engine::LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected a list of curves, got " + engine::brief(j));
    s.Curves.assign(j.size(), Spline{});
    for (size_t i = 0; i < j.size(); ++i) {
        engine::LoadContext::At at(ctx, std::to_string(i));
        const auto& rec = j[i];
        if (!rec.is_object()) ctx.fail("expected {\"points\": [...]}, got " + engine::brief(rec));
        for (auto& [k, v] : rec.items()) {
            engine::LoadContext::At field(ctx, k);
            if (k != "points") ctx.fail("unknown field '" + k + "' of a curve");
            std::array<core::Vec3, 4> p{};
            engine::FieldIO<std::array<core::Vec3, 4>>::read(v, p, ctx);
            s.Curves[i].points.assign(p.begin(), p.end());
        }
    }
}

void readMaterial(engine::PhysicsMaterial& m, const nlohmann::json& j, engine::LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"friction\": f, \"bounciness\": b}");
    for (auto& [k, v] : j.items()) {
        engine::LoadContext::At at(ctx, k);
        if (k == "friction")
            engine::FieldIO<float>::read(v, m.friction, ctx);
        else if (k == "bounciness")
            engine::FieldIO<float>::read(v, m.bounciness, ctx);
        else
            ctx.fail("unknown field '" + k + "' of a physics material");
    }
}

} // namespace

void registerBehaviours(engine::Registry& r) {
    r.add<spline>("spline")
        .field("points", &spline::points)
        .custom("res",
                [](spline& s, const nlohmann::json& j, engine::LoadContext& ctx) {
                    engine::FieldIO<int>::read(j, s.res, ctx);
                    if (s.res < 1 || s.res > engine::limits::kMaxSplineRes)
                        ctx.fail("res is the number of segments of the line, 1 to " +
                                 std::to_string(engine::limits::kMaxSplineRes));
                })
        .field("linerenderer", &spline::linerenderer)
        .custom("Curves", readCurves);
    r.add<Solidspline>("Solidspline")
        .custom("mat", [](Solidspline& s, const nlohmann::json& j,
                          engine::LoadContext& ctx) { readMaterial(s.mat, j, ctx); })
        .field("trigger", &Solidspline::trigger);
}

} // namespace curves
