#include "engine/fields.h"

#include "engine/entity.h"

#include <cstdlib>

namespace engine {

namespace {
// Each number of a vector through the number reader, so ranges hold per axis with its JSON path.
float element(const nlohmann::json& j, size_t i, LoadContext& ctx) {
    LoadContext::At at(ctx, std::to_string(i));
    float v = 0.0f;
    FieldIO<float>::read(j[i], v, ctx);
    return v;
}
bool allNumbers(const nlohmann::json& j) {
    for (auto& v : j)
        if (!v.is_number()) return false;
    return true;
}
} // namespace

void FieldIO<core::Vec2>::read(const nlohmann::json& j, core::Vec2& out, LoadContext& ctx) {
    if (j.is_array() && j.size() == 2 && allNumbers(j)) {
        out = {element(j, 0, ctx), element(j, 1, ctx)};
        return;
    }
    ctx.fail("expected [x, y], got " + brief(j));
}

void FieldIO<core::Vec3>::read(const nlohmann::json& j, core::Vec3& out, LoadContext& ctx) {
    if (j.is_array() && (j.size() == 2 || j.size() == 3) && allNumbers(j)) {
        out = {element(j, 0, ctx), element(j, 1, ctx), j.size() == 3 ? element(j, 2, ctx) : 0.0f};
        return;
    }
    ctx.fail("expected [x, y] or [x, y, z], got " + brief(j));
}

void FieldIO<core::Color>::read(const nlohmann::json& j, core::Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            char* end = nullptr;
            unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                if (s.size() == 7) {
                    out = core::Color::hex(static_cast<std::uint32_t>(v));
                } else {
                    out = core::Color::hex(static_cast<std::uint32_t>(v >> 8), (v & 0xff) / 255.0f);
                }
                return;
            }
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4) && allNumbers(j)) {
        out = {element(j, 0, ctx), element(j, 1, ctx), element(j, 2, ctx),
               j.size() == 4 ? element(j, 3, ctx) : 1.0f};
        return;
    }
    ctx.fail("expected [r, g, b], [r, g, b, a] or \"#rrggbb\", got " + brief(j));
}

void FieldIO<TemplateRef>::read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.fail("expected a template name, got " + brief(j));
    out = ctx.templateNamed(j.get<std::string>());
}

void FieldIO<SpriteHandle>::read(const nlohmann::json& j, SpriteHandle& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.fail("expected a sprite path, got " + brief(j));
    // A missing picture is not a content error: it is reported once and draws nothing.
    out = Resources::sprite(j.get<std::string>());
    if (!out) Resources::reportMissing(j.get<std::string>());
}

void FieldIO<Ref<Entity>>::read(const nlohmann::json& j, Ref<Entity>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.fail("expected the path of an entity, got " + brief(j));
    Ref<Entity>* slot = &out;
    ctx.deferRequiredEntity(
        j.get<std::string>(), [slot](Entity* e) { *slot = Ref<Entity>(e); },
        [](Entity* e) { return e != nullptr; }, "entity");
}

} // namespace engine
