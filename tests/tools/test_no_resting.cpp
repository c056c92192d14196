// No stage leaves the ball lying still outside a thruster, whatever the player does: from every
// entry, mirrored and not, seeded random players (tapping, holding on, letting go for good) never
// see the ball rest for two seconds on a ledge, in a corner or on a held flipper.
#include "contentcheck/stage_entries.h"
#include "contentcheck/stage_set.h"
#include "core/random.h"
#include "engine/resources.h"
#include "proofsearch/trial.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

namespace fs = std::filesystem;

struct Start {
    std::string stage;
    contentcheck::Entry entry;
    bool mirrored;
};

void PrintTo(const Start& s, std::ostream* out) {
    *out << s.stage << " " << s.entry.name << (s.mirrored ? " mirrored" : " plain");
}

std::vector<Start> starts() {
    std::vector<Start> out;
    const fs::path dir = fs::path(LC_CONTENT_DIR) / "templates";
    for (const auto& n : contentcheck::contentNames(dir, ".json"))
        if (const auto codes = contentcheck::stageCodesOf(dir, n))
            for (const auto& e : contentcheck::entriesOf(codes->xd)) {
                out.push_back({n, e, false});
                out.push_back({n, e, true});
            }
    return out;
}

constexpr int kPlayers = 12;
constexpr long long kRestRunFrames = 1200;
constexpr int kRestFrames = 120; // two seconds
// How far a lying ball may stir: one on a held flipper shivers with the flipper against its stop.
constexpr float kStill = 0.25f;

// A player's hold on a frame: taps and holds of random length, and some who at a random moment hold
// on, or let go, for the rest of the trial.
class Player {
public:
    explicit Player(std::uint64_t seed) : random_(seed) {
        kind_ = random_.range(0, 3);
        settle_ = random_.range(30, 400);
    }
    bool hold(long long frame) {
        if (kind_ > 0 && frame >= settle_) return kind_ == 1;
        if (frame >= next_) {
            held_ = !held_;
            next_ = frame + random_.range(3, 90);
        }
        return held_;
    }

private:
    core::Random random_;
    int kind_ = 0;
    long long settle_ = 0, next_ = 0;
    bool held_ = false;
};

class NoResting : public ::testing::TestWithParam<Start> {
protected:
    static void SetUpTestSuite() {
        engine::Resources::setRoot(LC_ASSETS_DIR);
        proof::useScratchSaves();
    }
};

} // namespace

TEST_P(NoResting, TheBallNeverLiesStillOutsideAThruster) {
    const Start& s = GetParam();
    for (int p = 0; p < kPlayers; ++p) {
        proof::TrialSetup setup{LC_CONTENT_DIR, s.stage, s.mirrored};
        setup.startX = s.entry.x;
        proof::Trial t(setup);
        Player player(1000 + static_cast<std::uint64_t>(p));
        engine::Entity* ball = t.ball();
        ASSERT_NE(ball, nullptr);
        int still = 0;
        core::Vec3 lying = ball->transform().position();
        while (t.frames() < kRestRunFrames && !t.climbed() && !t.dead() && still < kRestFrames) {
            t.step(player.hold(t.frames() + 1));
            const core::Vec3 p = ball->transform().position();
            const float dx = p.x - lying.x, dy = p.y - lying.y;
            if (!ball->parent() && dx * dx + dy * dy < kStill * kStill) {
                ++still;
            } else {
                still = 0;
                lying = p;
            }
        }
        const core::Vec3 at = ball->transform().position();
        EXPECT_LT(still, kRestFrames) << s.stage << " " << s.entry.name << (s.mirrored ? " mirrored" : "")
                                      << ", player " << p << ": the ball lies still at (" << at.x << ", "
                                      << at.y << ") from frame " << t.frames() - kRestFrames;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, NoResting, ::testing::ValuesIn(starts()),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             const Start& s = info.param;
                             std::string n =
                                 s.stage + "_" + s.entry.name + (s.mirrored ? "_mirrored" : "_plain");
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(NoResting);
