#pragma once
// Demo: a trigger area that logs what enters and leaves it and counts both for the summary.

#include "engine/behaviour.h"
#include "engine/summary.h"

namespace demo {

class Zone : public engine::Behaviour, public engine::SummarySource {
public:
    std::string label = "zone";

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void summary(engine::SummaryFields& out) const override;

    int enters() const { return enters_; }
    int exits() const { return exits_; }

private:
    int enters_ = 0;
    int exits_ = 0;
};

} // namespace demo
