#include "engine/fields.h"

#include "engine/entity.h"

#include <cstdlib>

namespace engine {

void FieldIO<core::Vec2>::read(const nlohmann::json& j, core::Vec2& out, LoadContext& ctx) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>()};
        return;
    }
    ctx.fail("expected [x, y], got " + j.dump());
}

void FieldIO<core::Vec3>::read(const nlohmann::json& j, core::Vec3& out, LoadContext& ctx) {
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        bool numbers = true;
        for (auto& v : j)
            numbers = numbers && v.is_number();
        if (numbers) {
            out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
            return;
        }
    }
    ctx.fail("expected [x, y] or [x, y, z], got " + j.dump());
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
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        bool numbers = true;
        for (auto& v : j)
            numbers = numbers && v.is_number();
        if (numbers) {
            out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                   j.size() == 4 ? j[3].get<float>() : 1.0f};
            return;
        }
    }
    ctx.fail("expected [r, g, b], [r, g, b, a] or \"#rrggbb\", got " + j.dump());
}

void FieldIO<TemplateRef>::read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.fail("expected a template name, got " + j.dump());
    out = ctx.templateNamed(j.get<std::string>());
}

void FieldIO<SpriteHandle>::read(const nlohmann::json& j, SpriteHandle& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.fail("expected a sprite path, got " + j.dump());
    // A missing picture is not a content error: it is reported once and draws nothing.
    out = Resources::sprite(j.get<std::string>());
    if (!out) Resources::reportMissing(j.get<std::string>());
}

void FieldIO<Ref<Entity>>::read(const nlohmann::json& j, Ref<Entity>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.fail("expected the path of an entity, got " + j.dump());
    Ref<Entity>* slot = &out;
    ctx.deferRequiredEntity(
        j.get<std::string>(), [slot](Entity* e) { *slot = Ref<Entity>(e); },
        [](Entity* e) { return e != nullptr; }, "entity");
}

} // namespace engine
