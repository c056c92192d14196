#pragma once
// Background: a 3 x 3 block of backdrop tiles around the camera rig. When the rig strays more than
// half a tile from the middle tile, the far row or column leapfrogs to the near side, so nine
// tiles cover an endless climb in any direction.

#include "core/vec.h"
#include "engine/behaviour.h"
#include "engine/object.h"

#include <cstdint>
#include <vector>

namespace climb {

class Background : public engine::Behaviour {
public:
    using Tiles = std::vector<engine::Ref<engine::Entity>>;

    engine::Ref<engine::Entity> mainCamera; // the camera rig the block follows
    Tiles up, horizontal, down;             // the rows, top to bottom, three tiles each
    Tiles left, vertical, right;            // the columns, left to right, three tiles each
    engine::Ref<engine::Entity> Centre;     // marker at the middle tile's centre
    std::int32_t decal = 4;                 // half a tile's size, units
    std::int32_t direction = 0;             // last leapfrog: 0 up, 1 down, 2 right, 3 left
    core::Vec2 magnit{};                    // the rig's last offset from Centre

    void frame(float dt) override;

    // One leapfrog toward dir (0 up, 1 down, 2 right, 3 left); other values do nothing.
    void Replace(std::int32_t dir);
    // Moves every tile of range by (dis.x, dis.y, 0).
    void Displace(const Tiles& range, core::Vec2 dis);
};

} // namespace climb
