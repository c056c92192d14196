#pragma once
// Reading template settings from JSON into C++ members. Each supported type has a FieldIO;
// references to entities and components are resolved once the whole tree has been built.

#include "core/color.h"
#include "core/vec.h"
#include "engine/json_file.h"
#include "engine/limits.h"
#include "engine/object.h"
#include "engine/resources.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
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
    // Logs a warning naming the file and the current JSON path (once, when the content is read).
    virtual void warn(const std::string& message) const = 0;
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
        if (!j.is_boolean()) ctx.fail("expected true or false, got " + brief(j));
        out = j.get<bool>();
    }
};

// Whole numbers must fit the setting's type: 3000000000 is refused for an int, never wrapped.
template <class T> struct FieldIO<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        using L = std::numeric_limits<T>;
        const auto outOfRange = [&] {
            ctx.fail(brief(j) + " is out of range: a whole number from " + std::to_string(L::min()) + " to " +
                     std::to_string(L::max()));
        };
        if (j.is_number_unsigned()) {
            const std::uint64_t v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(L::max())) outOfRange();
            out = static_cast<T>(v);
            return;
        }
        if (j.is_number_integer()) {
            const std::int64_t v = j.get<std::int64_t>();
            if ((std::is_unsigned_v<T> && v < 0) ||
                (!std::is_unsigned_v<T> && v < static_cast<std::int64_t>(L::min())) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max())))
                outOfRange();
            out = static_cast<T>(v);
            return;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::isfinite(d) && d == std::trunc(d)) {
                // max() + 1 is a power of two, so exact as a double even for 64-bit types.
                if (d < static_cast<double>(L::min()) || d >= static_cast<double>(L::max()) + 1.0)
                    outOfRange();
                out = static_cast<T>(d);
                return;
            }
        }
        ctx.fail("expected a whole number, got " + brief(j));
    }
};

// Numbers with a point must be finite and within limits::kMaxNumber, so no cast is undefined and
// nothing unbounded reaches the physics.
template <class T> struct FieldIO<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if (!j.is_number()) ctx.fail("expected a number, got " + brief(j));
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > limits::kMaxNumber)
            ctx.fail(brief(j) + " is out of range: numbers are within +-" + brief(limits::kMaxNumber));
        out = static_cast<T>(d);
    }
};

// The span a setting is usually within. A value outside it is not wrong enough to refuse the
// content: the loader warns and uses the nearest end.
template <class T> struct Span {
    T min;
    T max;
};

// A number as content would write it: 0.01, not 0.009999999776482582.
template <class T> std::string shown(T v) {
    if constexpr (std::is_floating_point_v<T>) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
        return buf;
    } else {
        return std::to_string(v);
    }
}

template <class T> void clampToSpan(T& v, const Span<T>& span, LoadContext& ctx) {
    if (v >= span.min && v <= span.max) return;
    const T safe = v < span.min ? span.min : span.max;
    ctx.warn(shown(v) + " is outside " + shown(span.min) + " to " + shown(span.max) + "; using " +
             shown(safe));
    v = safe;
}
inline void clampToSpan(core::Vec2& v, const Span<float>& span, LoadContext& ctx) {
    {
        LoadContext::At at(ctx, "0");
        clampToSpan(v.x, span, ctx);
    }
    LoadContext::At at(ctx, "1");
    clampToSpan(v.y, span, ctx);
}

template <> struct FieldIO<std::string> {
    static void read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected a string, got " + brief(j));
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
        if (!j.is_array()) ctx.fail("expected a list, got " + brief(j));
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
            ctx.fail("expected a list of " + std::to_string(N) + ", got " + brief(j));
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
    if (!j.is_string()) ctx.fail("expected the path of an entity, got " + brief(j));
    Ref<T>* slot = &out;
    ctx.deferRequiredEntity(
        j.get<std::string>(), [slot](Entity* e) { *slot = e ? Ref<T>(e->getComponent<T>()) : Ref<T>(); },
        [](Entity* e) { return e && e->getComponent<T>(); }, "the component this field needs");
}
