#pragma once
// The run's counters: Counter (coins) and counterrecord (height, or the stored record in menus),
// and scoresdisplay, the survival score panel shown at death.

#include "engine/behaviour.h"
#include "engine/ui/controls.h"

#include <climits>
#include <cstdint>

namespace climb {

class ball;

class Counter : public engine::Behaviour {
public:
    bool global = true;      // shows the stored coin total; false: the run's coins (HUD)
    float numbercoin = 0.0f; // run coins shown by a HUD counter

    void start() override;
    void Refresh(std::int32_t coin);
    void Refreshglob(std::int32_t coin = 0);
};

class counterrecord : public engine::Behaviour {
public:
    bool global = true;            // shows the stored normal record; false: the current height
    engine::Ref<climb::ball> Ball; // the ball whose keeper's height is shown (HUD only)

    void start() override;
    void frame(float dt) override;
    void Refreshglob();

private:
    int shown_ = INT_MIN; // the height on screen, so the text is rebuilt only on change
};

class scoresdisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> Newrecord; // the new-record mark
    engine::Ref<engine::Text> current;
    engine::Ref<engine::Text> best;

    void Showsc(bool br, std::int32_t curscore, std::int32_t bescore);
};

} // namespace climb
