#pragma once
// Reading a colour gradient from content:
//   {"colorKeys": [{"color": "#ffffff", "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}, ...]}

#include "engine/fields.h"
#include "engine/render/gradient.h"

namespace engine {

template <> struct FieldIO<Gradient> {
    static void read(const nlohmann::json& j, Gradient& out, LoadContext& ctx);
};

} // namespace engine
