#pragma once
// Something that must know the lava a lava spawner makes (the Ruby Cavern's goal stops it): the
// spawner hands the new lava over without knowing who holds it.

namespace climb {

class Lava;

class LavaHolder {
public:
    virtual ~LavaHolder() = default;
    virtual void holdLava(Lava& lava) = 0;
};

} // namespace climb
