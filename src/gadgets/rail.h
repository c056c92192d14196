#pragma once
// rail: carries a carriage along the curve of the entity's spline from stop to stop, pausing at
// each; it can wait for a thruster on it to catch the ball, and a dropping rail lets its carriage
// fall after one run.

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/sequence.h"

#include <cstdint>
#include <vector>

namespace curves {
class spline;
}

namespace gadgets {

class rail : public engine::Behaviour {
public:
    engine::Ref<curves::spline> spliny;  // the entity's spline, found at start
    engine::Ref<engine::Entity> train;   // the carriage
    std::vector<float> locs{0.0f, 0.0f}; // the stops, as curve parameters
    float interval = 0.5f;               // pause at each stop, seconds
    float speed = 1.0f;                  // progress of a leg per second
    bool displacing = true;              // the rail moves at all
    bool trigger = true;                 // released; false waits for a thruster on the rail
    bool dropy = false;                  // drops the carriage after its first leg
    float higherdrop = 3.0f;             // factor of the drop push
    float scaled = 1.0f;                 // world scale along x, read at start
    std::int32_t currentloc = 0;         // index of the stop being travelled to
    float _startPosition = 0.0f;         // curve parameters at the start and end of the leg
    float _endPosition = 0.0f;
    bool lerping = false; // a leg is under way, or due as soon as the rail is released
    float T = 0.0f;       // progress of the leg, 0 to 1

    void start() override;
    void physicsStep(float dt) override;

    // Starts the leg towards stop goal.
    void StartLerping(std::int32_t goal);
    // Lets the carriage fall free, pushed along the curve's end tangent.
    void drop();

private:
    engine::Sequence pause(std::int32_t goal);
    std::int32_t wrapped(std::int32_t index) const;
};

} // namespace gadgets
