#pragma once
// A call of a behaviour's operation by name, as controls in content name them:
//   {"target": "/Canvas/Pause", "type": "Pausemenu", "operation": "Getting"}
//   {"target": "Panel", "type": "settings", "operation": "Sound", "arg": -8.0}
// The type, the operation and the argument's kind are checked when the content is read. A control
// that passes its own value (a slider's float, a toggle's bool, a drop-down's choice) leaves "arg"
// out; when "arg" is there it is what the operation gets.

#include "engine/fields.h"
#include "engine/registry.h"

#include <optional>
#include <vector>

namespace engine {

struct OperationCall {
    Ref<Entity> target;
    const TypeInfo* type = nullptr;
    const OperationBinding* operation = nullptr;
    OperationArg arg; // the fixed argument from content, if any

    bool valid() const { return type && operation; }
    // Calls the operation with the content's argument; false when the target or its component is
    // gone (logged).
    bool invoke() const { return invokeWith({}); }
    // Calls it with a value supplied by the control unless the content fixed one; the value is
    // converted to the operation's kind. False (logged) when it cannot be.
    bool invokeWith(const OperationArg& value) const;
};

using OperationCalls = std::vector<OperationCall>;
// Calls each in order, passing the control's value.
void invokeAll(const OperationCalls& calls, const OperationArg& value = {});

// A value converted to an operation's kind (a float to an int rounds); nothing when it cannot be.
std::optional<OperationArg> convertArg(const OperationArg& value, ArgKind kind);

template <> struct FieldIO<OperationCall> {
    static void read(const nlohmann::json& j, OperationCall& out, LoadContext& ctx);
};

} // namespace engine
