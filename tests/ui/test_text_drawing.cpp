// Labels are rendered once and kept while they stay the same: a changed text or colour must show
// at once, and changing back must show the first picture again.

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/frame_painter.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct TextDrawing : ::testing::Test {
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 1}};
    Entity& root = engine.scene().createEntity("Canvas");
    Canvas& canvas = root.addComponent<Canvas>();
    Text& label = makeLabel();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    FramePainter painter{renderer}; // kept across frames, like the window's

    ~TextDrawing() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Text& makeLabel() {
        Entity& e = engine.scene().createEntity("Label", &root);
        auto& r = e.addComponent<UiRect>();
        r.sizeDelta = {800, 300};
        auto& t = e.addComponent<Text>();
        t.fontSize = 200;
        return t;
    }
    // Per pixel of the label's area: how red and how green it is, summed.
    std::pair<long, long> frame() {
        painter.paint(engine, 540, 960);
        SDL_RenderPresent(renderer);
        long red = 0, green = 0;
        for (int y = 405; y < 555; ++y)
            for (int x = 70; x < 470; ++x) {
                const Rgba p = pixelAt(surface, x, y);
                red += p.r;
                green += p.g;
            }
        return {red, green};
    }
};

} // namespace

TEST_F(TextDrawing, AChangedTextOrColourShowsAtOnceAndTheOldOneComesBack) {
    label.text = std::string(1, '1');
    label.color = {1, 0, 0, 1};
    const auto one = frame();
    EXPECT_GT(one.first, 0);
    EXPECT_EQ(one.second, 0);
    EXPECT_EQ(frame(), one);
    label.text = std::string(3, '8');
    const auto eights = frame();
    EXPECT_GT(eights.first, one.first * 2);
    label.color = {0, 1, 0, 1};
    const auto green = frame();
    EXPECT_EQ(green.first, 0);
    EXPECT_EQ(green.second, eights.first);
    label.text = std::string(1, '1');
    label.color = {1, 0, 0, 1};
    EXPECT_EQ(frame(), one);
}
