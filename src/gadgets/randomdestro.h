#pragma once
// Randomdestro: keeps or removes its entity at random when it starts, so a stage varies a little
// from one visit to the next.

#include "engine/behaviour.h"

#include <cstdint>

namespace gadgets {

class Randomdestro : public engine::Behaviour {
public:
    bool invert = false;      // reverses which draw removes the entity
    std::int32_t maxrand = 2; // upper bound (excluded) of the draw

    void start() override;
};

} // namespace gadgets
