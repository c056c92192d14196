// Every text of every screen fits: laid out as the drawer lays it out, at 9:16, 9:19.5 and 3:4, each
// label lies within its own rectangle, its rectangle within the panel it sits on and within the
// screen. The screens are the scenes' own and the windows the game opens over them.

#include "app/leaderboard_panel.h"
#include "climb/resurrect.h"
#include "climb/screens.h"
#include "engine/entity.h"
#include "engine/loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/text_layout.h"
#include "menu_fixture.h"
#include "menus/mainmenu.h"
#include "menus/shop.h"

#include <cmath>
#include <sstream>

namespace menutest {
namespace {

struct Aspect {
    const char* name;
    float w, h;
};
// The three shapes at the reference size, and 9:16 at the window's own size, where the font's small
// sizes run a little wider.
const Aspect kAspects[] = {
    {"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"3:4", 1440, 1920}, {"9:16 window", 540, 960}};

// The windows the game opens over a scene's own screens.
const char* kWindows[] = {"menus/credits",   "menus/news",     "menus/cavernreward",    "menus/loadingscreen",
                          "climb/gameover",  "climb/scores",   "overlays/leaderboards", "overlays/replay",
                          "overlays/signin", "overlays/video", "boot/downloadbar"};

// Texts the game writes into labels at run time, at their longest.
void writeLongTexts(engine::Scene& scene) {
    if (auto* menu = scene.findComponent<lc::Mainmenu>(); menu && menu->account)
        menu->account->text = lc::Mainmenu::kSwitch;
    if (auto* shop = scene.findComponent<lc::Shop>(); shop && shop->notice)
        shop->notice->text = lc::Shop::notEnough(99999);
    if (auto* offer = scene.findComponent<climb::resurrect>(); offer && offer->notenough)
        if (auto* t = offer->notenough->getComponent<engine::Text>()) t->text = climb::resurrect::kNotEnough;
}

// A board's refusal of a score at its longest, where the screens tell it.
void writeRefusals(engine::Entity& window, const std::string& name) {
    const std::string reason = "the replay parts from the recording by frame 863999 (state 0123456789abcdef, "
                               "the file says fedcba9876543210)";
    auto text = [&](const char* path) {
        engine::Entity* e = window.find(path);
        return e ? e->getComponent<engine::Text>() : nullptr;
    };
    if (name == "climb/gameover")
        if (auto* t = text("Panel/Notice")) t->text = climb::gameover::noticeFor(reason);
    if (name == "overlays/leaderboards") {
        std::vector<std::string> rows{std::string(app::DrawnLeaderboardScreen::kRefusedLine)};
        for (auto& r : app::DrawnLeaderboardScreen::noticeRows(reason))
            rows.push_back(r);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (auto* t = text(("Panel/Row" + std::to_string(i + 1)).c_str())) t->text = rows[i];
    }
}

std::string pathOf(const engine::Entity& e) {
    std::string p = e.name();
    for (const engine::Entity* a = e.parent(); a; a = a->parent())
        p = a->name() + "/" + p;
    return p;
}

bool inside(const engine::Rect& in, const engine::Rect& out) {
    constexpr float kSlack = 1.0f;
    return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.x + in.w <= out.x + out.w + kSlack &&
           in.y + in.h <= out.y + out.h + kSlack;
}

bool under(const engine::Entity& e, const engine::Entity& root) {
    for (const engine::Entity* p = &e; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

class TextFit : public MenuTest {
protected:
    // Every label of the scene that does not fit, one line each.
    std::string overruns(const std::string& screen, const engine::Entity* root = nullptr) {
        std::ostringstream out;
        for (const Aspect& a : kAspects) {
            for (auto& owned : scene().entities()) {
                engine::Entity& e = *owned;
                auto* text = e.getComponent<engine::Text>();
                if (!e.alive() || !text || text->text.empty()) continue;
                if (root && !under(e, *root)) continue;
                engine::Canvas* canvas = nullptr;
                for (engine::Entity* p = &e; p && !canvas; p = p->parent())
                    canvas = p->getComponent<engine::Canvas>();
                if (!canvas) continue;
                canvas->setScreen({a.w, a.h});
                const float scale = engine::Canvas::scaleFor(a.w, a.h);
                const engine::Rect r = canvas->rectOf(e);
                TTF_Font* f = fonts_.font(static_cast<int>(std::lround(text->fontSize * scale)), text->bold);
                const engine::TextLayout laid = engine::layoutText(f, text->text, r.w * scale, r.h * scale);
                const std::string where =
                    screen + " " + a.name + " " + pathOf(e) + " \"" + text->text + "\": ";
                if (!laid.fits)
                    out << where << "laid out " << laid.width / scale << " x " << laid.height / scale
                        << " in a rectangle of " << r.w << " x " << r.h << "\n";
                const core::Vec2 size = engine::Canvas::sizeFor(a.w, a.h);
                if (!inside(r, {0, 0, size.x, size.y})) out << where << "off the screen\n";
                // The panel is the closest picture under the label that is larger than it: an icon
                // with its caption beside it is not one, nor a tile with its caption below it (the
                // caption lies on what is behind the tile).
                for (engine::Entity* p = e.parent(); p; p = p->parent()) {
                    if (!p->getComponent<engine::Image>()) continue;
                    const engine::Rect panel = canvas->rectOf(*p);
                    if (panel.w * panel.h <= r.w * r.h || !panel.contains(r.center())) continue;
                    if (!inside(r, panel)) out << where << "runs over its panel " << p->name() << "\n";
                    break;
                }
            }
        }
        return out.str();
    }
    engine::FontBook fonts_;
};

TEST_F(TextFit, EveryTextOfEveryScreenFitsItsPanel) {
    std::string all;
    for (const char* name :
         {"Accueil", "Volcano", "Survival", "Tutorial", "New tutorial", "RubyCavern", "Boot"}) {
        open(name);
        writeLongTexts(scene());
        all += overruns(name);
    }
    open("Accueil");
    for (const char* window : kWindows) {
        engine::Entity& w = eng().instantiate(eng().loader().templateNamed(window), {0, 0, 0});
        // The watch banner at its longest.
        if (std::string(window) == "overlays/replay")
            if (auto* t = w.getComponentInChildren<engine::Text>()) t->text = "Watch: paused";
        writeRefusals(w, window);
        all += overruns(window, &w);
        eng().destroy(w);
        run(1);
    }
    EXPECT_EQ(all, "");
}

} // namespace
} // namespace menutest
