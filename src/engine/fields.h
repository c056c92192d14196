#pragma once
// Reading template settings from JSON into C++ members. Each supported type has a FieldIO;
// references to entities and components are resolved once the whole tree has been built.

#include "core/color.h"
#include "core/vec.h"
#include "engine/object.h"
#include "engine/resources.h"

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class Entity;
class Component;
struct Template;
using TemplateRef = std::shared_ptr<const Template>;

// What a field reader can ask of the loader: where it is (for errors), references, templates.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    // Throws LoadError naming the file and the current JSON path.
    [[noreturn]] virtual void fail(const std::string& message) const = 0;
    virtual void push(const std::string& segment) = 0;
    virtual void pop() = 0;
    // Resolves an entity path after the tree is whole; assign gets null for a JSON null.
    virtual void deferEntity(const std::string& path, std::function<void(Entity*)> assign) = 0;
    // Like deferEntity, but a path that names nothing fails (with this field's location).
    virtual void deferRequiredEntity(const std::string& path, std::function<void(Entity*)> assign,
                                     std::function<bool(Entity*)> check, std::string what) = 0;
    virtual TemplateRef templateNamed(const std::string& name) = 0;
    virtual Engine& engine() = 0;

    // A path segment for the duration of a scope.
    struct At {
        At(LoadContext& c, const std::string& s) : ctx(c) { ctx.push(s); }
        ~At() { ctx.pop(); }
        LoadContext& ctx;
    };
};

template <class T, class = void> struct FieldIO;

template <> struct FieldIO<bool> {
    static void read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.fail("expected true or false, got " + j.dump());
        out = j.get<bool>();
    }
};

template <class T> struct FieldIO<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            out = j.get<T>();
            return;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (d == static_cast<double>(static_cast<long long>(d))) {
                out = static_cast<T>(d);
                return;
            }
        }
        ctx.fail("expected a whole number, got " + j.dump());
    }
};

template <class T> struct FieldIO<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if (!j.is_number()) ctx.fail("expected a number, got " + j.dump());
        out = j.get<T>();
    }
};

template <> struct FieldIO<std::string> {
    static void read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected a string, got " + j.dump());
        out = j.get<std::string>();
    }
};

template <> struct FieldIO<core::Vec2> {
    static void read(const nlohmann::json& j, core::Vec2& out, LoadContext& ctx);
};
template <> struct FieldIO<core::Vec3> {
    static void read(const nlohmann::json& j, core::Vec3& out, LoadContext& ctx);
};
template <> struct FieldIO<core::Color> {
    static void read(const nlohmann::json& j, core::Color& out, LoadContext& ctx);
};
template <> struct FieldIO<TemplateRef> {
    static void read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx);
};
template <> struct FieldIO<SpriteHandle> {
    static void read(const nlohmann::json& j, SpriteHandle& out, LoadContext& ctx);
};

template <class T> struct FieldIO<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list, got " + j.dump());
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::At at(ctx, std::to_string(i));
            FieldIO<T>::read(j[i], out[i], ctx);
        }
    }
};

template <class T, size_t N> struct FieldIO<std::array<T, N>> {
    static void read(const nlohmann::json& j, std::array<T, N>& out, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N)
            ctx.fail("expected a list of " + std::to_string(N) + ", got " + j.dump());
        for (size_t i = 0; i < N; ++i) {
            LoadContext::At at(ctx, std::to_string(i));
            FieldIO<T>::read(j[i], out[i], ctx);
        }
    }
};

// An entity path: "Child/Grandchild" from the root of the file being read, "/Root/Child" from the
// scene's roots, "" for the root itself; null for none.
template <> struct FieldIO<Ref<Entity>> {
    static void read(const nlohmann::json& j, Ref<Entity>& out, LoadContext& ctx);
};

// A component or behaviour: the path of its entity, which must carry one.
template <class T>
struct FieldIO<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T> && !std::is_same_v<T, Entity>>> {
    static void read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx);
};

} // namespace engine

#include "engine/entity.h"

template <class T>
void engine::FieldIO<engine::Ref<T>,
                     std::enable_if_t<std::is_base_of_v<engine::Component, T> &&
                                      !std::is_same_v<T, engine::Entity>>>::read(const nlohmann::json& j,
                                                                                 Ref<T>& out,
                                                                                 LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.fail("expected the path of an entity, got " + j.dump());
    Ref<T>* slot = &out;
    ctx.deferRequiredEntity(
        j.get<std::string>(), [slot](Entity* e) { *slot = e ? Ref<T>(e->getComponent<T>()) : Ref<T>(); },
        [](Entity* e) { return e && e->getComponent<T>(); }, "the component this field needs");
}
