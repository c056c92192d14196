#include "climbbot/stage_trial.h"

#include "climb/ball.h"
#include "climb/stage.h"
#include "contentcheck/stage_entries.h"
#include "core/log.h"
#include "engine/loader.h"
#include "engine/physics/rigid_body.h"
#include "gadgets/propulseur.h"
#include "state/savesystem.h"

#include <cmath>
#include <cstdint>
#include <unistd.h>

namespace climbbot {

namespace {
constexpr double kTrialFrame = 1.0 / 60.0;
constexpr std::uint64_t kSeed = 7;
constexpr float kThroughAbove = 1.0f; // where the next stage's catchers sit over the goal
constexpr float kFellBelow = -3.0f;   // under the base: back in the stage before, the climb lost
} // namespace

StageTrial::StageTrial(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir) {
    core::log::setLevel(core::LogLevel::Off);
    dir_ = std::filesystem::temp_directory_path() / ("lc-climbbot-stage-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    app::GameRecipe recipe;
    recipe.options.headless = true;
    recipe.options.dataDir = dir_.string();
    recipe.options.seed = kSeed;
    recipe.contentDir = contentDir;
    recipe.assetsDir = assetsDir;
    game_ = std::make_unique<app::GameSetup>(recipe);
    lc::Savesystem::SaveDataplayer(lc::Dataplayer{});
}

StageTrial::~StageTrial() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void StageTrial::begin(const StagePlace& place) {
    engine::Engine& engine = game_->engine();
    engine.random().reseed(kSeed);
    // A fresh clock too: the physics runs 50 steps a second under 60 frames, so a clock carried
    // from the trial before would start each trial at another physics phase, and a replayed
    // press would land up to a step off (a magnet let go a step before it bursts).
    engine.time().setClock({});
    engine.openScene("Stageproof");
    engine.input() = engine::InputState{};
    engine::Entity& st = engine.instantiate(engine.loader().templateNamed(place.stage), {0, 0, 0});
    if (place.mirrored) {
        const core::Vec3 s = st.transform().localScale();
        st.transform().setLocalScale({-s.x, s.y, s.z});
    }
    goalX_ = 0.0f;
    goalY_ = 1.0f;
    side_ = 0.0f;
    if (auto* code = st.getComponent<climb::stage>()) {
        if (code->goal) {
            const core::Vec3 g = code->goal->transform().position();
            goalX_ = g.x;
            goalY_ = g.y;
        }
        side_ = contentcheck::exitHalfWidth(code->xdend);
    }
    ball_ = nullptr;
    for (auto& e : engine.scene().entities())
        if (e->alive() && e->getComponent<climb::ball>()) ball_ = e.get();
    if (ball_) {
        ball_->transform().setPosition({place.mirrored ? -place.x : place.x, 1.0f, 0.0f});
        if (auto* body = ball_->getComponent<engine::RigidBody>()) body->setVelocity({0.0f, 0.0f});
    }
    eyes_.forget();
    policy_.reset();
    frame_ = 0;
    launches_ = 0;
    downAt_ = 0;
    downIn_ = nullptr;
    down_ = climbed_ = fell_ = held_ = false;
}

bool StageTrial::alive() const {
    if (!ball_ || !ball_->alive()) return false;
    const auto* b = ball_->getComponent<climb::ball>();
    return b && b->alive;
}

const engine::Entity* StageTrial::holder() const {
    const engine::Entity* up = ball_ ? ball_->parent() : nullptr;
    return up && up->getComponent<gadgets::propulseur>() ? up : nullptr;
}

bool StageTrial::step(std::optional<bool> force) {
    engine::Engine& engine = game_->engine();
    // The bot looks every frame, overruled or not, so that what it has seen stays as in play.
    const Sight s = eyes_.look(engine, static_cast<float>(kTrialFrame));
    const bool decided = policy_.decide(s, static_cast<float>(kTrialFrame));
    const engine::Entity* in = holder();
    const bool tapping = down_ && frame_ - downAt_ < tap_ && (!in || in == downIn_);
    const bool hold = force ? *force : decided || tapping;
    if (hold && !down_) {
        downAt_ = frame_;
        downIn_ = in;
    }
    down_ = hold;
    engine::InputState& input = engine.input();
    input.advance(false, {});
    if (hold)
        input.keys.insert("space");
    else
        input.keys.erase("space");
    engine.frame(kTrialFrame);
    ++frame_;
    const bool held = holder() != nullptr;
    if (held_ && !held) ++launches_;
    held_ = held;
    if (!dead() && !climbed_ && ball_) {
        const core::Vec3 p = ball_->transform().position();
        if (p.y < kFellBelow) fell_ = true;
        if (p.y >= goalY_ + kThroughAbove && std::fabs(p.x - goalX_) <= side_) climbed_ = true;
    }
    return hold;
}

} // namespace climbbot
