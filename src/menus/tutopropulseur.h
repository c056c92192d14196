#pragma once
// Tutopropulseur: the tutorial's hint zone for the thrusters ("Select" 2).

#include "menus/hint_zone.h"

namespace lc {

class Tutopropulseur : public HintZone {
public:
    static constexpr int kSelect = 2;
    Tutopropulseur() : HintZone(kSelect, false) {}
};

} // namespace lc
