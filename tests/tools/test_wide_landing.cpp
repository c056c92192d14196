// A wide landing (a stage of entry code 2) holds a ball that comes in anywhere across the stage, on
// the way up from the stage below or falling back, on exactly one of its catchers: never on two at
// once (the second would snatch it sideways), never nowhere (a ball between catchers rolls into one).
#include "contentcheck/stage_set.h"
#include "engine/resources.h"
#include "gadgets/propulseur.h"
#include "proofsearch/trial.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

namespace fs = std::filesystem;

struct Landing {
    std::string stage;
    bool mirrored;
};

void PrintTo(const Landing& l, std::ostream* out) {
    *out << l.stage << (l.mirrored ? " mirrored" : " plain");
}

std::vector<Landing> landings() {
    std::vector<Landing> out;
    const fs::path dir = fs::path(LC_CONTENT_DIR) / "templates";
    for (const auto& n : contentcheck::contentNames(dir, ".json")) {
        const auto codes = contentcheck::stageCodesOf(dir, n);
        if (!codes || codes->xd != 2) continue;
        out.push_back({n, false});
        out.push_back({n, true});
    }
    return out;
}

// How the ball comes in: from where, relative to the stage's base, and how fast. A shot from the
// stage below passes the base at about 12 units a second.
struct Approach {
    const char* name;
    float y;
    core::Vec2 velocity;
};
constexpr Approach kApproaches[] = {
    {"rising from below", -0.3f, {0.0f, 12.0f}},   {"rising to the right", -0.3f, {3.0f, 12.0f}},
    {"rising to the left", -0.3f, {-3.0f, 12.0f}}, {"falling", 4.5f, {0.0f, 0.0f}},
    {"falling fast", 4.5f, {0.0f, -8.0f}},
};
constexpr float kAcross = 4.3f; // the width a code-2 exit may leave the ball anywhere in
constexpr float kCatcherY = 1.0f;
constexpr int kLandingFrames = 150;

class WideLanding : public ::testing::TestWithParam<Landing> {
protected:
    static void SetUpTestSuite() {
        engine::Resources::setRoot(LC_ASSETS_DIR);
        proof::useScratchSaves();
    }
};

} // namespace

TEST_P(WideLanding, HoldsTheBallOnExactlyOneCatcherWhereverItComesIn) {
    const Landing& l = GetParam();
    int failures = 0;
    for (const Approach& a : kApproaches) {
        for (int i = -43; i <= 43 && failures < 10; ++i) {
            proof::TrialSetup setup{LC_CONTENT_DIR, l.stage, l.mirrored};
            setup.startX = kAcross * static_cast<float>(i) / 43.0f;
            setup.startY = a.y;
            setup.startVelocity = a.velocity;
            proof::Trial t(setup);
            engine::Entity* ball = t.ball();
            ASSERT_NE(ball, nullptr);
            int mostHolding = 0;
            t.engine().afterPhysicsStep = [&] {
                int holding = 0;
                for (auto& e : t.engine().scene().entities())
                    if (auto* p = e->alive() ? e->getComponent<gadgets::propulseur>() : nullptr)
                        if (p->load && p->loaded.get() == ball) ++holding;
                mostHolding = std::max(mostHolding, holding);
            };
            while (t.frames() < kLandingFrames && !t.dead())
                t.step(false);
            const engine::Entity* holder = t.dead() ? nullptr : ball->parent();
            const bool onACatcher = holder && holder->getComponent<gadgets::propulseur>() &&
                                    std::abs(holder->transform().position().y - kCatcherY) < 0.5f;
            const bool ok = !t.dead() && onACatcher && mostHolding == 1;
            if (!ok) ++failures;
            EXPECT_TRUE(ok) << l.stage << (l.mirrored ? " mirrored" : "") << ", ball " << a.name
                            << " at x = " << setup.startX << ": "
                            << (t.dead() ? "lost"
                                : !onACatcher
                                    ? "not held by a catcher, resting at (" +
                                          std::to_string(ball->transform().position().x) + ", " +
                                          std::to_string(ball->transform().position().y) + ")"
                                    : "held by " + std::to_string(mostHolding) + " catchers at once");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWideLanding, WideLanding, ::testing::ValuesIn(landings()),
                         [](const ::testing::TestParamInfo<Landing>& info) {
                             std::string n =
                                 info.param.stage + (info.param.mirrored ? "_mirrored" : "_plain");
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WideLanding);
