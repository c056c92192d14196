#include "app/replay_session.h"

#include "app/game.h"
#include "app/headless.h"
#include "core/log.h"
#include "engine/loader.h"
#include "state/comforts.h"
#include "state/savesystem.h"

#include <fstream>
#include <random>

namespace app {

namespace {
std::filesystem::path scratchFolder() {
    std::random_device rd;
    std::error_code ec;
    for (int i = 0; i < 100; ++i) {
        auto dir = std::filesystem::temp_directory_path(ec) / ("lavaclimb-replay-" + std::to_string(rd()));
        if (std::filesystem::create_directories(dir, ec)) return dir;
    }
    return std::filesystem::temp_directory_path(ec) / "lavaclimb-replay";
}

void applyRecorded(engine::InputState& input, const RunInput& in) {
    input.advance(in.pointer, in.at);
    input.keys = in.keys;
    input.screen = in.screen;
}
} // namespace

ReplaySession::ReplaySession(const RunFile& run, const std::filesystem::path& contentDir, bool banner)
    : run_(run), scratch_(scratchFolder()), savedDirectory_(lc::Savesystem::directory()),
      savedBall_(lc::Savesystem::ball), savedFlip_(lc::Savesystem::flip), comforts_(run.comforts) {
    for (const auto& [name, bytes] : run_.records) {
        std::ofstream out(scratch_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    comforts_.save(scratch_.string());
    Options o;
    o.dataDir = scratch_.string();
    o.cloudDir = (scratch_ / "cloud").string();
    o.headless = true; // fixed answers: no prompt, videos that finish at once
    o.signIn = SignInAnswer::No;
    platform_.emplace(o);
    lc::Savesystem::setDirectory(scratch_.string());
    registerAll(registry_, platform_->context());
    engine::EngineConfig config;
    config.contentDir = contentDir;
    config.seed = run_.seed;
    engine::Engine& e = engine_.emplace(registry_, config);
    platform_->attach(e);
    e.services().provide<platform::Services>(platform_->services());
    e.services().provide<lc::Comforts>(comforts_);
    e.setParticleDensity(comforts_.particleDensity());
    e.random().setState(run_.random);
    e.time().setClock(run_.clock);
    current_ = run_.initial;
    e.input().pointerHeld = current_.pointer;
    e.input().pointer = current_.at;
    e.input().screen = current_.screen;
    e.input().keys = current_.keys;
    e.openScene(run_.scene);
    if (banner) {
        // Kept across scenes and drawn over the run; it takes no touches, so it changes nothing.
        try {
            engine::Entity& b = e.instantiate(e.loader().templateNamed("overlays/replay"), {});
            e.keepAcrossScenes(b);
        } catch (const std::exception& err) {
            core::log::error(std::string("No replay banner: ") + err.what());
        }
    }
}

ReplaySession::~ReplaySession() {
    engine_.reset();
    platform_.reset();
    lc::Savesystem::setDirectory(savedDirectory_);
    lc::Savesystem::ball = savedBall_;
    lc::Savesystem::flip = savedFlip_;
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

bool ReplaySession::step() {
    if (frame_ >= run_.frames || platform_->quitRequested()) return false;
    ++frame_;
    platform_->services().pump(static_cast<std::uint64_t>(frame_));
    while (next_ < run_.changes.size() && run_.changes[next_].first <= frame_)
        current_ = run_.changes[next_++].second;
    applyRecorded(engine_->input(), current_);
    engine_->frame(current_.dt);
    while (point_ < run_.checkpoints.size() && run_.checkpoints[point_].first < frame_)
        ++point_;
    if (point_ < run_.checkpoints.size() && run_.checkpoints[point_].first == frame_) {
        const std::uint64_t now = stateHash(*engine_);
        if (!parted_ && now != run_.checkpoints[point_].second)
            parted_ = Parting{frame_, run_.checkpoints[point_].second, now};
        ++point_;
    }
    return true;
}

} // namespace app
