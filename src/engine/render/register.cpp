#include "engine/render/register.h"

#include "engine/anim/register.h"
#include "engine/audio/register.h"
#include "engine/effects/register.h"
#include "engine/limits.h"
#include "engine/registry.h"
#include "engine/render/camera.h"
#include "engine/render/gradient_field.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/register.h"

namespace engine {

namespace {

template <class T> void rendererFields(TypeBuilder<T>& b) {
    b.field("shown", &T::shown).field("sortingOrder", &T::sortingOrder);
}

template <class E>
void readChoice(E& out, const nlohmann::json& j, LoadContext& ctx,
                std::initializer_list<std::pair<const char*, E>> c) {
    std::string s;
    FieldIO<std::string>::read(j, s, ctx);
    std::string names;
    for (auto& [name, value] : c) {
        if (s == name) {
            out = value;
            return;
        }
        names += names.empty() ? "" : ", ";
        names += std::string("\"") + name + "\"";
    }
    ctx.fail("expected one of " + names + ", got " + engine::brief(j));
}

void registerRender(Registry& r) {
    r.add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize,
               Span<float>{Camera::kMinOrthographicSize, 100000.0f})
        .field("minAspect", &Camera::minAspect)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip);

    auto sprite = r.add<SpriteRenderer>("SpriteRenderer");
    rendererFields(sprite);
    sprite.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("size", &SpriteRenderer::size)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .custom("drawMode", [](SpriteRenderer& s, const nlohmann::json& j, LoadContext& ctx) {
            readChoice(s.drawMode, j, ctx, {{"simple", DrawMode::Simple}, {"tiled", DrawMode::Tiled}});
        });

    auto line = r.add<LineRenderer>("LineRenderer");
    rendererFields(line);
    line.custom("points",
                [](LineRenderer& l, const nlohmann::json& j, LoadContext& ctx) {
                    if (j.is_array() && j.size() > limits::kMaxLinePoints)
                        ctx.fail("a line has at most " + std::to_string(limits::kMaxLinePoints) + " points");
                    FieldIO<std::vector<core::Vec3>>::read(j, l.points, ctx);
                })
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .custom("width",
                [](LineRenderer& l, const nlohmann::json& j, LoadContext& ctx) {
                    FieldIO<float>::read(j, l.startWidth, ctx);
                    l.endWidth = l.startWidth;
                })
        .field("gradient", &LineRenderer::gradient)
        .custom("color",
                [](LineRenderer& l, const nlohmann::json& j, LoadContext& ctx) {
                    core::Color c;
                    FieldIO<core::Color>::read(j, c, ctx);
                    l.gradient = Gradient::solid(c);
                })
        .field("textureScale", &LineRenderer::textureScale)
        .field("textureScroll", &LineRenderer::textureScroll)
        .custom("textureMode",
                [](LineRenderer& l, const nlohmann::json& j, LoadContext& ctx) {
                    readChoice(l.textureMode, j, ctx,
                               {{"stretch", TextureMode::Stretch}, {"tile", TextureMode::Tile}});
                })
        .custom("textures", [](LineRenderer& l, const nlohmann::json& j, LoadContext& ctx) {
            if (!j.is_object()) ctx.fail("expected {\"_MainTex\": \"sprite/path\", ...}");
            for (auto& [name, v] : j.items()) {
                LoadContext::At at(ctx, name);
                SpriteHandle s;
                FieldIO<SpriteHandle>::read(v, s, ctx);
                l.setTexture(name, s);
            }
        });
}

} // namespace

void registerPresentation(Registry& registry) {
    registerRender(registry);
    registerUi(registry);
    registerAnimation(registry);
    registerAudio(registry);
    registerEffects(registry);
}

} // namespace engine
