#include "app/replay_session.h"

#include "app/headless.h"
#include "climb/focus.h"
#include "core/log.h"
#include "engine/loader.h"
#include "engine/ui/controls.h"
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
} // namespace

ReplaySession::ReplaySession(const RunFile& run, const std::filesystem::path& contentDir, bool banner)
    : run_(run), scratch_(scratchFolder()), savedDirectory_(lc::Savesystem::directory()),
      savedBall_(lc::Savesystem::ball), savedFlip_(lc::Savesystem::flip) {
    for (const auto& [name, bytes] : run_.records) {
        std::ofstream out(scratch_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    run_.comforts.save(scratch_.string());
    GameRecipe recipe;
    recipe.options.dataDir = scratch_.string();
    recipe.options.cloudDir = (scratch_ / "cloud").string();
    recipe.options.headless = true; // fixed answers: no prompt, videos that finish at once
    recipe.options.signIn = SignInAnswer::No;
    recipe.options.seed = run_.seed;
    recipe.contentDir = contentDir;
    recipe.comforts = run_.comforts;
    engine::Engine& e = game_.emplace(recipe).engine();
    e.random().setState(run_.random);
    e.time().setClock(run_.clock);
    input_.start(e.input());
    e.openScene(run_.scene);
    if (banner) {
        // Kept across scenes and drawn over the run; it takes no touches, so it changes nothing.
        try {
            engine::Entity& b = e.instantiate(e.loader().templateNamed("overlays/replay"), {});
            e.keepAcrossScenes(b);
            banner_ = &b;
            setSpeed(speed_);
        } catch (const std::exception& err) {
            core::log::error(std::string("No replay banner: ") + err.what());
        }
    }
}

ReplaySession::~ReplaySession() {
    game_.reset();
    // The replay's saves may still be on their way into the scratch folder.
    lc::Savesystem::flush();
    lc::Savesystem::setDirectory(savedDirectory_);
    lc::Savesystem::ball = savedBall_;
    lc::Savesystem::flip = savedFlip_;
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

bool ReplaySession::play() {
    for (int i = 0; i < speed_; ++i)
        if (!step()) return false;
    for (int skipped = 0; speed_ > 0 && skipped < kMaxSkip && onMenu(); ++skipped)
        if (!step()) return false;
    return true;
}

void ReplaySession::setSpeed(int speed) {
    speed_ = speed <= 0 ? 0 : speed >= 4 ? 4 : speed >= 2 ? 2 : 1;
    if (!banner_) return;
    if (auto* t = banner_->getComponentInChildren<engine::Text>()) t->text = bannerText();
}

void ReplaySession::nextSpeed() {
    setSpeed(speed_ == 1 ? 2 : speed_ == 2 ? 4 : speed_ == 4 ? 0 : 1);
}

bool ReplaySession::onMenu() {
    return engine().time().timeScale() == 0.0f || climb::endOfRunShowing(engine());
}

std::string ReplaySession::bannerText() const {
    if (speed_ == 0) return "Watch: paused";
    return "Watch " + std::to_string(speed_) + "\xC3\x97"; // "Watch 2x", with the times sign
}

bool ReplaySession::step() {
    if (frame_ >= run_.frames || game_->platform().quitRequested()) return false;
    ++frame_;
    game_->services().pump(static_cast<std::uint64_t>(frame_));
    engine().frame(input_.feed(frame_, engine().input(), 0.0));
    while (point_ < run_.checkpoints.size() && run_.checkpoints[point_].first < frame_)
        ++point_;
    if (point_ < run_.checkpoints.size() && run_.checkpoints[point_].first == frame_) {
        const std::uint64_t now = stateHash(engine());
        if (!parted_ && now != run_.checkpoints[point_].second)
            parted_ = Parting{frame_, run_.checkpoints[point_].second, now};
        ++point_;
    }
    return true;
}

} // namespace app
