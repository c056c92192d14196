#include "engine/render/gradient_field.h"

namespace engine {

namespace {
float readTime(const nlohmann::json& k, LoadContext& ctx) {
    float t = 0.0f;
    if (k.contains("time")) {
        LoadContext::At at(ctx, "time");
        FieldIO<float>::read(k["time"], t, ctx);
    }
    return t;
}
} // namespace

void FieldIO<Gradient>::read(const nlohmann::json& j, Gradient& out, LoadContext& ctx) {
    if (!j.is_object())
        ctx.fail("expected {\"colorKeys\": [...], \"alphaKeys\": [...]}, got " + engine::brief(j));
    std::vector<ColorKey> colors;
    std::vector<AlphaKey> alphas;
    for (auto& [name, list] : j.items()) {
        LoadContext::At at(ctx, name);
        if (name != "colorKeys" && name != "alphaKeys")
            ctx.fail("unknown field '" + name + "' of a gradient");
        if (!list.is_array()) ctx.fail("expected a list of keys");
        for (size_t i = 0; i < list.size(); ++i) {
            LoadContext::At item(ctx, std::to_string(i));
            const auto& k = list[i];
            if (!k.is_object()) ctx.fail("expected a key object, got " + engine::brief(k));
            if (name == "colorKeys") {
                ColorKey key;
                if (!k.contains("color")) ctx.fail("a colour key needs a colour");
                {
                    LoadContext::At c(ctx, "color");
                    FieldIO<core::Color>::read(k["color"], key.color, ctx);
                }
                key.time = readTime(k, ctx);
                colors.push_back(key);
            } else {
                AlphaKey key;
                if (k.contains("alpha")) {
                    LoadContext::At a(ctx, "alpha");
                    FieldIO<float>::read(k["alpha"], key.alpha, ctx);
                }
                key.time = readTime(k, ctx);
                alphas.push_back(key);
            }
        }
    }
    if (colors.empty()) colors = out.colorKeys;
    if (alphas.empty()) alphas = out.alphaKeys;
    out.setKeys(std::move(colors), std::move(alphas));
}

} // namespace engine
