#pragma once
// Explosive: what a piece that goes off offers the climb (the lava-fall piece sets barrels off
// without knowing the gadget that carries it).

namespace engine {
class Entity;
}

namespace climb {

class Explosive {
public:
    virtual ~Explosive() = default;
    // Goes off; a ball closer than the blast's reach is thrown away. None pushes nothing.
    virtual void Explosion(engine::Entity* ball) = 0;
};

} // namespace climb
