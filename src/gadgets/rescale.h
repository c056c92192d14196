#pragma once
// Rescale: at start sets its entity's own x scale to its world x scale, which flips it back under a
// mirrored parent (text and signs that must not read backwards).

#include "engine/behaviour.h"

namespace gadgets {

class Rescale : public engine::Behaviour {
public:
    void start() override;
};

} // namespace gadgets
