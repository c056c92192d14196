#pragma once
// A trail behind a moving entity: while emitting it stores the entity's world position whenever it
// has moved minVertexDistance from the last stored point; each point lives `time` seconds of scaled
// time. The band is widest and first in the gradient at the head (the entity), thinning to the
// oldest point. Stored points can be read and moved (the world shift carries them along).

#include "core/vec.h"
#include "engine/frame_advanced.h"
#include "engine/render/gradient.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine {

class TrailRenderer : public Renderer, public FrameAdvanced {
public:
    float time = 1.0f;              // seconds a stored point lives
    float minVertexDistance = 0.1f; // world units between stored points
    float startWidth = 0.2f;        // at the head
    float endWidth = 0.0f;          // at the oldest point
    Gradient gradient;              // t = 0 at the head, 1 at the oldest point
    bool emitting = true;           // off: no new points, the stored ones still age away

    // Stored points, oldest first, in world space.
    int positionCount() const { return static_cast<int>(points_.size()); }
    core::Vec3 position(int i) const { return points_.at(static_cast<size_t>(i)).position; }
    void setPosition(int i, core::Vec3 p) { points_.at(static_cast<size_t>(i)).position = p; }
    std::vector<core::Vec3> positions() const;
    // Replaces the stored points (they count as just made).
    void setPositions(const std::vector<core::Vec3>& ps);
    void addPosition(core::Vec3 p);
    // Moves every stored point by the same offset.
    void movePoints(core::Vec3 delta);
    void clear() { points_.clear(); }

    // The band in world space as a line renderer's: two vertices per point from the head to the
    // oldest, even ones on the left edge; empty with fewer than two points. The list is the
    // renderer's own and holds until its next band() or bounds().
    const std::vector<BandVertex>& band() const;
    Bounds bounds() const override;
    void advance(const Time& t) override;

private:
    struct Point {
        core::Vec3 position;
        double age = 0.0;
    };
    std::vector<Point> points_;
    mutable BandScratch scratch_; // drawn every frame: the lists keep their room
};

} // namespace engine
