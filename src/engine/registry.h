#pragma once
// The names that content files may use: component and behaviour types, their template settings
// (fields) and the operations that UI controls call. Each type declares them once:
//
//   registry.add<flip>("flip")
//       .field("power", &flip::power)
//       .field("hinge", &flip::hinge)
//       .operation("Skinning", &flip::Skinning);

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/fields.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine {

class Entity;

// The one argument an operation bound to a control may take.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };

struct FieldBinding {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
};

struct OperationBinding {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OperationArg&)> call;
};

struct TypeInfo {
    std::string name;
    bool behaviour = false;
    std::function<std::unique_ptr<Component>()> make;
    std::function<Component*(const Entity&)> findOn; // the first component of exactly this type
    std::vector<FieldBinding> fields;
    std::vector<OperationBinding> operations;
    // What a built component still lacks (a part on its entity, a setting left empty), checked once
    // the tree it belongs to is whole; each message becomes a warning naming the file and place.
    std::function<std::vector<std::string>(const Component&)> problems;

    const FieldBinding* field(std::string_view n) const;
    const OperationBinding* operation(std::string_view n) const;
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A template setting read from JSON into a member.
    template <class M, class B> TypeBuilder& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        info_.fields.push_back(
            {std::move(name), [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                 FieldIO<M>::read(j, static_cast<T&>(c).*member, ctx);
             }});
        return *this;
    }
    // A number setting with its usual span: outside it the loader warns and uses the nearest end.
    template <class M, class B, class S> TypeBuilder& field(std::string name, M B::*member, Span<S> span) {
        static_assert(std::is_base_of_v<B, T>);
        info_.fields.push_back(
            {std::move(name), [member, span](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                 M& value = static_cast<T&>(c).*member;
                 FieldIO<M>::read(j, value, ctx);
                 clampToSpan(value, span, ctx);
             }});
        return *this;
    }
    // A setting with its own reader (enums, settings that go through a setter).
    TypeBuilder& custom(std::string name, std::function<void(T&, const nlohmann::json&, LoadContext&)> read) {
        info_.fields.push_back(
            {std::move(name), [read](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                 read(static_cast<T&>(c), j, ctx);
             }});
        return *this;
    }

    // The check of a built component (see TypeInfo::problems).
    TypeBuilder& needs(std::function<std::vector<std::string>(const T&)> check) {
        info_.problems = [check = std::move(check)](const Component& c) {
            return check(static_cast<const T&>(c));
        };
        return *this;
    }

    // Operations callable by name, with at most one argument.
    TypeBuilder& operation(std::string name, void (T::*fn)()) {
        return op(std::move(name), ArgKind::None, [fn](T& t, const OperationArg&) { (t.*fn)(); });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(bool)) {
        return op(std::move(name), ArgKind::Bool,
                  [fn](T& t, const OperationArg& a) { (t.*fn)(std::get<bool>(a)); });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(int)) {
        return op(std::move(name), ArgKind::Int,
                  [fn](T& t, const OperationArg& a) { (t.*fn)(std::get<int>(a)); });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(float)) {
        return op(std::move(name), ArgKind::Float,
                  [fn](T& t, const OperationArg& a) { (t.*fn)(std::get<float>(a)); });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(std::string)) {
        return op(std::move(name), ArgKind::String,
                  [fn](T& t, const OperationArg& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(const std::string&)) {
        return op(std::move(name), ArgKind::String,
                  [fn](T& t, const OperationArg& a) { (t.*fn)(std::get<std::string>(a)); });
    }

private:
    TypeBuilder& op(std::string name, ArgKind kind, std::function<void(T&, const OperationArg&)> call) {
        info_.operations.push_back({std::move(name), kind, [call](Component& c, const OperationArg& a) {
                                        call(static_cast<T&>(c), a);
                                    }});
        return *this;
    }
    TypeInfo& info_;
};

class Registry {
public:
    // A registry that knows the engine's own component types.
    Registry();

    template <class T> TypeBuilder<T> add(std::string name) {
        return add<T>(std::move(name), [] { return std::make_unique<T>(); });
    }
    // The same with a factory, for types that are made with something of their own (the services
    // the game hands them) rather than default-constructed.
    template <class T> TypeBuilder<T> add(std::string name, std::function<std::unique_ptr<T>()> factory) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->behaviour = std::is_base_of_v<Behaviour, T>;
        info->make = [factory = std::move(factory)]() -> std::unique_ptr<Component> {
            auto c = factory();
            if constexpr (std::is_base_of_v<Behaviour, T>) c->setHooks(hookMaskOf<T>());
            return c;
        };
        info->findOn = [](const Entity& e) -> Component* { return findExact<T>(e); };
        TypeInfo& ref = *info;
        types_[std::move(name)] = std::move(info);
        return TypeBuilder<T>(ref);
    }

    const TypeInfo* find(std::string_view name) const;
    // Makes a component of a registered type; behaviours learn their type name.
    std::unique_ptr<Component> make(const TypeInfo& type) const;
    std::vector<std::string> names() const;

private:
    template <class T> static Component* findExact(const Entity& e);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

} // namespace engine

#include "engine/entity.h"

template <class T> engine::Component* engine::Registry::findExact(const Entity& e) {
    for (auto& c : e.components())
        if (c->alive() && typeid(*c) == typeid(T)) return c.get();
    return nullptr;
}
