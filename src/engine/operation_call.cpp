/*
 * Turns operation calls written in JSON into calls on live components. Reading resolves the type
 * and operation names to registry pointers at once, but leaves the target to a deferred lookup,
 * since it names an entity by path. At call time invokeWith looks the component up on the target
 * again, chooses between the content's fixed argument and the control's value, and passes the
 * choice through convertArg before calling.
 */
#include "engine/operation_call.h"

#include "core/log.h"
#include "engine/engine.h"

#include <cmath>

namespace engine {

// Bool, int and float convert freely into one another, while a string converts only to a string.
// An empty optional means the value does not fit the kind.
std::optional<OperationArg> convertArg(const OperationArg& v, ArgKind kind) {
    // Answers are made in place: converting a fresh variant into the optional makes GCC (with the
    // sanitizers on) warn that its storage may be used uninitialized.
    std::optional<OperationArg> out;
    const auto* b = std::get_if<bool>(&v);
    const auto* i = std::get_if<int>(&v);
    const auto* f = std::get_if<float>(&v);
    switch (kind) {
    case ArgKind::None:
        // Whatever was passed is dropped. The optional is still filled, because an empty one would
        // read as a failed conversion.
        out.emplace();
        break;
    case ArgKind::Bool:
        if (b || i || f) out.emplace(std::in_place_type<bool>, b ? *b : i ? *i != 0 : *f != 0.0f);
        break;
    case ArgKind::Int:
        // lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, where a plain
        // cast would cut 2.7 down to 2.
        if (b || i || f)
            out.emplace(std::in_place_type<int>, i ? *i : f ? static_cast<int>(std::lround(*f)) : *b ? 1 : 0);
        break;
    case ArgKind::Float:
        if (b || i || f)
            out.emplace(std::in_place_type<float>, f ? *f : i ? static_cast<float>(*i) : *b ? 1.0f : 0.0f);
        break;
    case ArgKind::String:
        if (auto* s = std::get_if<std::string>(&v)) out.emplace(std::in_place_type<std::string>, *s);
        break;
    }
    return out;
}

bool OperationCall::invokeWith(const OperationArg& value) const {
    if (!valid()) return false;
    Entity* e = target.get();
    Component* c = e ? type->findOn(*e) : nullptr;
    if (!c) {
        core::log::warning("The target of " + type->name + "." + operation->name + " is gone");
        return false;
    }
    // Monostate alone means that content fixed nothing, so a fixed false, 0 or empty string still
    // wins over the control's value. With "arg" -8.0, a slider sending 3.0 still passes -8.0.
    const bool fixed = !std::holds_alternative<std::monostate>(arg);
    auto use = convertArg(fixed ? arg : value, operation->arg);
    if (!use) {
        core::log::warning("Cannot pass that value to " + type->name + "." + operation->name);
        return false;
    }
    operation->call(*c, *use);
    return true;
}

void invokeAll(const OperationCalls& calls, const OperationArg& value) {
    // Results are ignored, so a call whose target is gone does not keep the later ones from
    // running.
    for (const OperationCall& c : calls)
        c.invokeWith(value);
}

void FieldIO<OperationCall>::read(const nlohmann::json& j, OperationCall& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"target\": path, \"type\": name, \"operation\": name}");
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "type" && k != "operation" && k != "arg") {
            LoadContext::At at(ctx, k);
            ctx.fail("unknown key '" + k + "' of an operation call");
        }
    // The code after ctx.fail relies on it not returning: here the iterator may be j.end().
    auto need = [&](const char* key) -> std::string {
        auto it = j.find(key);
        LoadContext::At at(ctx, key);
        if (it == j.end() || !it->is_string())
            ctx.fail(std::string("an operation call needs \"") + key + "\"");
        return it->get<std::string>();
    };
    const std::string type = need("type");
    const std::string op = need("operation");
    const std::string target = need("target");
    out.type = ctx.engine().registry().find(type);
    if (!out.type) {
        LoadContext::At at(ctx, "type");
        ctx.fail("unknown behaviour or component '" + type + "'");
    }
    out.operation = out.type->operation(op);
    if (!out.operation) {
        LoadContext::At at(ctx, "operation");
        ctx.fail("unknown operation '" + op + "' of " + type);
    }
    out.arg = std::monostate{};
    if (auto it = j.find("arg"); it != j.end()) {
        LoadContext::At at(ctx, "arg");
        const auto& a = *it;
        switch (out.operation->arg) {
        case ArgKind::None:
            ctx.fail(op + " takes no argument");
            break;
        case ArgKind::Bool:
            if (!a.is_boolean()) ctx.fail(op + " takes true or false");
            out.arg = a.get<bool>();
            break;
        case ArgKind::Int:
            // Stricter than convertArg: 3.0 is refused here, while a float operation accepts a
            // plain 3.
            if (!a.is_number_integer()) ctx.fail(op + " takes a whole number");
            {
                int v = 0;
                FieldIO<int>::read(a, v, ctx);
                out.arg = v;
            }
            break;
        case ArgKind::Float:
            if (!a.is_number()) ctx.fail(op + " takes a number");
            {
                float v = 0.0f;
                FieldIO<float>::read(a, v, ctx);
                out.arg = v;
            }
            break;
        case ArgKind::String:
            if (!a.is_string()) ctx.fail(op + " takes a string");
            out.arg = a.get<std::string>();
            break;
        }
    }
    // The deferred callback writes through this pointer, so the call being read must stay at the
    // same address until targets are resolved.
    OperationCall* slot = &out;
    const TypeInfo* info = out.type;
    LoadContext::At at(ctx, "target");
    ctx.deferRequiredEntity(
        target, [slot](Entity* e) { slot->target = Ref<Entity>(e); },
        [info](Entity* e) { return e && info->findOn(*e); }, type);
}

} // namespace engine
