#pragma once
// A call of a behaviour's operation by name, as controls in content name them:
//   {"target": "/Canvas/Pause", "type": "Pausemenu", "operation": "Getting"}
//   {"target": "Panel", "type": "settings", "operation": "Sound", "arg": -8.0}
// The type, the operation and the argument's kind are checked when the content is read. A control
// that passes its own value (a slider's float, a toggle's bool) leaves "arg" out.

#include "engine/fields.h"
#include "engine/registry.h"

namespace engine {

struct OperationCall {
    Ref<Entity> target;
    const TypeInfo* type = nullptr;
    const OperationBinding* operation = nullptr;
    OperationArg arg; // the fixed argument from content, if any

    bool valid() const { return type && operation; }
    // Calls the operation with the content's argument; false when the target is gone.
    bool invoke() const { return invokeWith(arg); }
    // Calls it with a value supplied by the control; converted to the operation's kind.
    bool invokeWith(const OperationArg& value) const;
};

template <> struct FieldIO<OperationCall> {
    static void read(const nlohmann::json& j, OperationCall& out, LoadContext& ctx);
};

} // namespace engine
