#pragma once
// A control's link to an operation of a behaviour, by name, as content writes it:
//   {"target": "/Menu", "behaviour": "Menu", "operation": "Play", "argument": 2}
// The argument is optional; without one a slider passes its value, a toggle its state and a
// drop-down its choice (converted to what the operation takes).

#include "engine/fields.h"
#include "engine/object.h"
#include "engine/registry.h"

#include <optional>
#include <vector>

namespace engine {

class Entity;

struct Binding {
    Ref<Entity> target;
    const TypeInfo* type = nullptr;
    const OperationBinding* operation = nullptr;
    std::optional<OperationArg> argument;

    // Calls the operation on the target's component of the bound type; false when the target or
    // its component is gone (logged).
    bool invoke(const OperationArg& value = {}) const;
};

using Bindings = std::vector<Binding>;
void invokeAll(const Bindings& bindings, const OperationArg& value = {});

// The argument converted to an operation's kind; nothing when it cannot be.
std::optional<OperationArg> convertArg(const OperationArg& value, ArgKind kind);

template <> struct FieldIO<Binding> {
    static void read(const nlohmann::json& j, Binding& out, LoadContext& ctx);
};

} // namespace engine
