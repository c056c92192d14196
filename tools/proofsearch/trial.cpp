#include "proofsearch/trial.h"

#include "climb/ball.h"
#include "climb/stage.h"
#include "contentcheck/stage_entries.h"
#include "engine/loader.h"
#include "engine/physics/rigid_body.h"
#include "proofsearch/game_registry.h"
#include "state/savesystem.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace proof {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr float kFellBelow = -3.0f; // under the base: back in the stage before, the climb is lost
} // namespace

Trial::Trial(const TrialSetup& setup) {
    registerGame(registry_);
    engine::EngineConfig config;
    config.contentDir = setup.contentDir;
    config.seed = 7;
    engine_ = std::make_unique<engine::Engine>(registry_, config);
    engine_->openScene("Stageproof");

    engine::Entity& st = engine_->instantiate(engine_->loader().templateNamed(setup.stage), {0, 0, 0});
    if (setup.mirrored) {
        const core::Vec3 s = st.transform().localScale();
        st.transform().setLocalScale({-s.x, s.y, s.z});
    }
    auto* code = st.getComponent<climb::stage>();
    if (code && code->goal) {
        const core::Vec3 g = code->goal->transform().position();
        goalX_ = g.x;
        goalY_ = g.y;
    }
    if (code) throughSide_ = contentcheck::exitHalfWidth(code->xdend);
    for (auto& e : engine_->scene().entities())
        if (e->alive() && e->getComponent<climb::ball>()) ball_ = e.get();
    if (ball_) {
        ball_->transform().setPosition({setup.mirrored ? -setup.startX : setup.startX, setup.startY, 0});
        if (auto* body = ball_->getComponent<engine::RigidBody>())
            body->setVelocity(
                {setup.mirrored ? -setup.startVelocity.x : setup.startVelocity.x, setup.startVelocity.y});
    }
}

Trial::~Trial() = default;

bool Trial::dead() const {
    if (!ball_ || !ball_->alive()) return true;
    auto* b = ball_->getComponent<climb::ball>();
    return !b || !b->alive || ball_->transform().position().y < kFellBelow;
}

void Trial::step(bool hold) {
    auto& input = engine_->input();
    input.advance(hold, {});
    engine_->frame(kFrame);
    ++frames_;
    if (dead() || climbed_) return;
    const core::Vec3 p = ball_->transform().position();
    best_ = std::max(best_, p.y / std::max(goalY_, 1.0f));
    if (p.y >= goalY_ + kThroughAbove && std::abs(p.x - goalX_) <= throughSide_) climbed_ = true;
}

Outcome replay(const TrialSetup& setup, const app::InputScript& script, long long frames) {
    Trial t(setup);
    for (long long f = 1; f <= frames && !t.climbed() && !t.dead(); ++f) {
        const app::InputChange in = script.at(f);
        t.step(in.pointer != in.space);
    }
    return {t.climbed(), t.frames(), t.best(), t.dead()};
}

std::filesystem::path proofFile(const std::filesystem::path& contentDir, const std::string& stage,
                                const std::string& entry) {
    return contentDir / "proofs" / (contentcheck::proofNameOf(stage, entry) + ".txt");
}

long long scriptFrames(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    long long last = 0;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        long long f = 0;
        if (words >> f) last = std::max(last, f);
    }
    return last;
}

void useScratchSaves() {
    const auto dir = std::filesystem::temp_directory_path() / ("lc-proof-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    lc::Savesystem::setDirectory(dir.string());
}

} // namespace proof
