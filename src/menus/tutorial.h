#pragma once
// tutorial: the end panel's way on, into the main climb through the loading screen.

#include "engine/behaviour.h"
#include "engine/fields.h"

namespace lc {

class tutorial : public engine::Behaviour {
public:
    engine::TemplateRef load; // template setting: the loading screen

    static constexpr const char* kNext = "Volcano";

    // Opens the main climb.
    void realplay();
};

} // namespace lc
