#pragma once
// A launcher the revive can put the ball into: the climb sets it turning without knowing which
// gadget it is (the thruster implements it).

namespace climb {

class Launcher {
public:
    virtual ~Launcher() = default;
    // From now on the launcher spins continuously.
    virtual void setTurning() = 0;
};

} // namespace climb
