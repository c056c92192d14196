#include "engine/operation_call.h"

#include "core/log.h"
#include "engine/engine.h"

namespace engine {

namespace {

OperationArg convert(const OperationArg& v, ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return std::monostate{};
    case ArgKind::Bool:
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int>(&v)) return *i != 0;
        if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
        return false;
    case ArgKind::Int:
        if (auto* i = std::get_if<int>(&v)) return *i;
        if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
        if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
        return 0;
    case ArgKind::Float:
        if (auto* f = std::get_if<float>(&v)) return *f;
        if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
        if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
        return 0.0f;
    case ArgKind::String:
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        return std::string();
    }
    return std::monostate{};
}

} // namespace

bool OperationCall::invokeWith(const OperationArg& value) const {
    Entity* e = target.get();
    if (!valid() || !e) return false;
    Component* c = type->findOn(*e);
    if (!c) {
        core::log::warning("No " + type->name + " on " + e->name() + " for " + operation->name);
        return false;
    }
    const OperationArg& use = std::holds_alternative<std::monostate>(value) ? arg : value;
    operation->call(*c, convert(use, operation->arg));
    return true;
}

void FieldIO<OperationCall>::read(const nlohmann::json& j, OperationCall& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"target\": path, \"type\": name, \"operation\": name}");
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "type" && k != "operation" && k != "arg") {
            LoadContext::At at(ctx, k);
            ctx.fail("unknown key '" + k + "' of an operation call");
        }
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
            if (!a.is_number_integer()) ctx.fail(op + " takes a whole number");
            out.arg = a.get<int>();
            break;
        case ArgKind::Float:
            if (!a.is_number()) ctx.fail(op + " takes a number");
            out.arg = a.get<float>();
            break;
        case ArgKind::String:
            if (!a.is_string()) ctx.fail(op + " takes a string");
            out.arg = a.get<std::string>();
            break;
        }
    }
    OperationCall* slot = &out;
    const TypeInfo* info = out.type;
    LoadContext::At at(ctx, "target");
    ctx.deferRequiredEntity(
        target, [slot](Entity* e) { slot->target = Ref<Entity>(e); },
        [info](Entity* e) { return e && info->findOn(*e); }, type);
}

} // namespace engine
