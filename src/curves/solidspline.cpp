#include "curves/solidspline.h"

#include "core/log.h"
#include "curves/spline.h"
#include "engine/entity.h"
#include "engine/render/line_renderer.h"

#include <vector>

namespace curves {

void Solidspline::Craft() {
    spliny = entity().getComponent<spline>();
    engine::LineRenderer* line = spliny && spliny->linerenderer
                                     ? spliny->linerenderer.get()
                                     : entity().getComponent<engine::LineRenderer>();
    if (!line) {
        core::log::error("Solidspline on '" + entity().name() + "' has no line to build a track from");
        return;
    }
    engine::Mesh mesh;
    line->bakeMesh(mesh);
    if (mesh.vertices.size() < 4) {
        core::log::warning("Solidspline on '" + entity().name() + "': the line is too short for a track");
        return;
    }
    // The baked band has the entity's rotation and scale applied, and the collider applies them again
    // when it is built: take them back out, so the track lies exactly under the drawn band. For the
    // unrotated, unit-scaled pieces of a stage this is the mirror's sign on x.
    const engine::Transform& tf = entity().transform();
    const core::Vec2 origin = tf.position().xy();
    for (auto& v : mesh.vertices) {
        core::Vec2 local = tf.inverseTransformPoint(origin + v.xy());
        v = {local, v.z};
    }
    // One edge backwards (odd vertices), then the other forwards (even ones): a loop around the band.
    std::vector<core::Vec3> loop;
    const size_t n = mesh.vertices.size();
    loop.reserve(n);
    for (size_t i = (n % 2 == 0 ? n - 1 : n - 2);; i -= 2) {
        loop.push_back(mesh.vertices[i]);
        if (i == 1) break;
    }
    for (size_t i = 0; i < n; i += 2)
        loop.push_back(mesh.vertices[i]);
    const std::vector<core::Vec2> outline = spline::threetotwo(loop);

    auto& solid = entity().addComponent<engine::PolygonCollider>();
    solid.setMaterial(mat);
    solid.setPath(0, outline);
    if (trigger) {
        auto& area = entity().addComponent<engine::PolygonCollider>();
        area.setTrigger(true);
        area.setPath(0, outline);
    }
}

} // namespace curves
