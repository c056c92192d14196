#pragma once
// Heatobject: marks a gadget entity for the activation radius and says which gadget it is.

#include "engine/behaviour.h"

#include <cstdint>

namespace gadgets {

class Heatobject : public engine::Behaviour {
public:
    // The gadget type code: 0 flipper, 1 barrel, 2 thruster, 3 gear, 4 magnet, 5 slider, 6 none,
    // 7 burnable box; any other value is passed over.
    std::int32_t type = 0;
};

} // namespace gadgets
