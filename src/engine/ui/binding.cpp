#include "engine/ui/binding.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"

#include <cmath>

namespace engine {

std::optional<OperationArg> convertArg(const OperationArg& v, ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return OperationArg{};
    case ArgKind::Bool:
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int>(&v)) return *i != 0;
        if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
        return std::nullopt;
    case ArgKind::Int:
        if (auto* i = std::get_if<int>(&v)) return *i;
        if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
        if (auto* f = std::get_if<float>(&v)) return static_cast<int>(std::lround(*f));
        return std::nullopt;
    case ArgKind::Float:
        if (auto* f = std::get_if<float>(&v)) return *f;
        if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
        if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
        return std::nullopt;
    case ArgKind::String:
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        return std::nullopt;
    }
    return std::nullopt;
}

bool Binding::invoke(const OperationArg& value) const {
    if (!type || !operation) return false;
    Entity* e = target.get();
    Component* c = e ? type->findOn(*e) : nullptr;
    if (!c) {
        core::log::warning("A control's target for " + type->name + "." + operation->name + " is gone");
        return false;
    }
    auto arg = convertArg(argument ? *argument : value, operation->arg);
    if (!arg) {
        core::log::warning("A control cannot pass its value to " + type->name + "." + operation->name);
        return false;
    }
    operation->call(*c, *arg);
    return true;
}

void invokeAll(const Bindings& bindings, const OperationArg& value) {
    for (const Binding& b : bindings)
        b.invoke(value);
}

void FieldIO<Binding>::read(const nlohmann::json& j, Binding& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"target\", \"behaviour\", \"operation\"[, \"argument\"]}");
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "behaviour" && k != "operation" && k != "argument")
            ctx.fail("unknown field '" + k + "' of a control binding");
    if (!j.contains("behaviour") || !j.contains("operation"))
        ctx.fail("a control binding names a behaviour and an operation");
    std::string typeName, opName;
    {
        LoadContext::At at(ctx, "behaviour");
        FieldIO<std::string>::read(j["behaviour"], typeName, ctx);
        out.type = ctx.engine().registry().find(typeName);
        if (!out.type) ctx.fail("unknown behaviour or component '" + typeName + "'");
    }
    {
        LoadContext::At at(ctx, "operation");
        FieldIO<std::string>::read(j["operation"], opName, ctx);
        out.operation = out.type->operation(opName);
        if (!out.operation) ctx.fail("'" + typeName + "' has no operation '" + opName + "'");
    }
    if (auto it = j.find("argument"); it != j.end()) {
        LoadContext::At at(ctx, "argument");
        OperationArg a;
        if (it->is_boolean())
            a = it->get<bool>();
        else if (it->is_number_integer())
            a = it->get<int>();
        else if (it->is_number())
            a = it->get<float>();
        else if (it->is_string())
            a = it->get<std::string>();
        else
            ctx.fail("an argument is a bool, a number or a string");
        auto converted = convertArg(a, out.operation->arg);
        if (!converted) ctx.fail("'" + opName + "' cannot take " + it->dump());
        out.argument = *converted;
    }
    LoadContext::At at(ctx, "target");
    const TypeInfo* type = out.type;
    Binding* slot = &out;
    ctx.deferRequiredEntity(
        j.value("target", std::string()), [slot](Entity* e) { slot->target = e; },
        [type](Entity* e) { return e && type->findOn(*e); }, "the " + typeName + " that this control calls");
}

} // namespace engine
