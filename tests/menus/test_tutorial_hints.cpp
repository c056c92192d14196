// The tutorial's hints, played with its climb proof: each hint shows while the ball is in its zone,
// never over the gadget it explains while the ball is at it, at every screen shape.

#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "menu_fixture.h"
#include "menus/hint_placement.h"
#include "menus/hint_zone.h"

#include <fstream>
#include <map>
#include <sstream>

namespace menutest {
namespace {

// The proof's input, frame by frame: pointer and space held from each line's frame on.
std::map<int, std::pair<bool, bool>> proof() {
    std::ifstream in(std::string(LC_CONTENT_DIR) + "/proofs/stages/tutorial.txt");
    std::map<int, std::pair<bool, bool>> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        int frame = 0, pointer = 0, space = 0;
        if (words >> frame >> pointer >> space) out[frame] = {pointer != 0, space != 0};
    }
    return out;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class TutorialHints : public MenuTest {};

TEST_F(TutorialHints, AHintNeverCoversTheGadgetItExplains) {
    const auto input = proof();
    ASSERT_FALSE(input.empty());
    for (core::Vec2 screen : {core::Vec2{1080, 1920}, core::Vec2{1080, 2340}, core::Vec2{1440, 1920}}) {
        open("Tutorial", lc::Dataplayer{});
        engine::Entity& hint = *scene().find("/Canvas/Hint");
        std::vector<lc::HintZone*> zones;
        for (auto& e : scene().entities())
            if (auto* z = e->getComponent<lc::HintZone>()) zones.push_back(z);
        ASSERT_EQ(zones.size(), 3u);
        for (auto* z : zones)
            EXPECT_FALSE(z->gadgets.empty()) << z->entity().name() << " names the gadgets it explains";
        std::map<std::string, int> shownFrames;
        bool held = false, space = false;
        for (int frame = 1; frame <= input.rbegin()->first; ++frame) {
            if (auto it = input.find(frame); it != input.end()) std::tie(held, space) = it->second;
            eng().input().screen = screen;
            eng().input().advance(held, {screen.x / 2, screen.y / 2});
            eng().input().keys.clear();
            if (space) eng().input().keys.insert("space");
            run(1);
            if (!hint.activeInHierarchy()) continue;
            engine::Canvas* canvas = scene().find("/Canvas")->getComponent<engine::Canvas>();
            canvas->setScreen(screen);
            const engine::Rect shown = canvas->rectOf(hint);
            for (auto* z : zones) {
                const engine::Entity* ball = z->showingFor();
                if (!ball) continue;
                for (const auto& g : z->gadgets) {
                    engine::Rect r;
                    if (!g || !lc::gadgetRect(eng(), hint, *g, r)) continue;
                    // The gadget being learnt: the one the ball is at.
                    const core::Vec3 d = g->transform().position() - ball->transform().position();
                    if (d.x * d.x + d.y * d.y > 3.0f * 3.0f) continue;
                    ++shownFrames[z->entity().name()];
                    EXPECT_FALSE(overlaps(shown, r)) << "frame " << frame << ": the hint covers " << g->name()
                                                     << " at " << screen.x << " x " << screen.y;
                }
            }
        }
        EXPECT_GT(shownFrames.size(), 0u) << "the proof meets the hints";
    }
}

// A newcomer who only taps at the magnet: short presses never hold the ball there, so it falls back
// into the thruster below again and again. The hint, sent to the top while the ball was at the
// magnet, must not stay over the magnet it explains while the ball waits below it.
TEST_F(TutorialHints, AHintLeavesTheGadgetToReachNextInSight) {
    const auto input = proof();
    ASSERT_FALSE(input.empty());
    const core::Vec2 screen{1080, 1920};
    open("Tutorial", lc::Dataplayer{});
    engine::Entity& hint = *scene().find("/Canvas/Hint");
    lc::HintZone* magnet = nullptr;
    for (auto& e : scene().entities())
        if (auto* z = e->getComponent<lc::HintZone>(); z && e->name().find("Magnet") != std::string::npos)
            magnet = z;
    ASSERT_NE(magnet, nullptr);
    int reached = 0, shown = 0, covering = 0;
    bool held = false, space = false;
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        // The proof's presses up to the magnet, then taps: a third of a second every 1.3 s.
        if (!reached) {
            if (auto it = input.find(frame); it != input.end()) std::tie(held, space) = it->second;
            if (magnet->showingFor()) reached = frame;
        }
        if (reached) {
            held = false;
            space = (frame - reached) % 80 >= 60;
        }
        eng().input().screen = screen;
        eng().input().advance(held, {screen.x / 2, screen.y / 2});
        eng().input().keys.clear();
        if (space) eng().input().keys.insert("space");
        run(1);
        if (!reached || !magnet->showingFor() || !hint.activeInHierarchy()) continue;
        engine::Canvas* canvas = scene().find("/Canvas")->getComponent<engine::Canvas>();
        canvas->setScreen(screen);
        ++shown;
        bool covers = false;
        for (const auto& g : magnet->gadgets) {
            engine::Rect r;
            covers = covers || (g && lc::gadgetRect(eng(), hint, *g, r) && overlaps(canvas->rectOf(hint), r));
        }
        covering += covers;
    }
    ASSERT_GT(shown, 600) << "the taps keep the ball at the magnet's hint";
    EXPECT_LT(covering, shown / 20) << "frames the hint covered the magnet, of " << shown;
}

} // namespace
} // namespace menutest
