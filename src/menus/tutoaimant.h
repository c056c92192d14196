#pragma once
// Tutoaimant: the tutorial's hint zone for the magnets ("Select" 1).

#include "menus/hint_zone.h"

namespace lc {

class Tutoaimant : public HintZone {
public:
    static constexpr int kSelect = 1;
    Tutoaimant() : HintZone(kSelect, false) {}
};

} // namespace lc
