#pragma once
// Tutoflip: the tutorial's hint zone for the flippers ("Select" 0).
// Without a hint animator it shows nothing.

#include "menus/hint_zone.h"

namespace lc {

class Tutoflip : public HintZone {
public:
    static constexpr int kSelect = 0;
    Tutoflip() : HintZone(kSelect, true) {}
};

} // namespace lc
