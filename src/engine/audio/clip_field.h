#pragma once
// Clips in content: a resource path such as "Sounds/coin" (assets/Sounds/coin.ogg). A missing
// clip is not a content error: it is reported once and plays nothing.

#include "engine/fields.h"

namespace engine {

template <> struct FieldIO<ClipHandle> {
    static void read(const nlohmann::json& j, ClipHandle& out, LoadContext& ctx);
};

} // namespace engine
