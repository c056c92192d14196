#include "boot_rig.h"

#include "state/savesystem.h"

#include <random>

namespace boot::test {

BootRig::BootRig() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("lc-boot-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    auto d = std::make_unique<platform::ScriptedDeviceServices>();
    d->dataDir = dir;
    device = d.get();
    services.device = std::move(d);
    auto g = std::make_unique<platform::ScriptedGameServices>(services.answers);
    games = g.get();
    services.games = std::move(g);
    auto u = std::make_unique<platform::ScriptedInAppUpdate>(services.answers);
    update = u.get();
    services.update = std::move(u);
    auto v = std::make_unique<platform::ScriptedRewardedVideo>(services.answers);
    video = v.get();
    services.video = std::move(v);
    // Sign-in is declined unless a test says otherwise.
    games->script(platform::ScriptedGameServices::Call::SignIn).fallback =
        platform::ScriptedAnswer::with(platform::Status::AuthenticationError);

    app::GameRecipe recipe;
    recipe.contentDir = LC_CONTENT_DIR;
    recipe.assetsDir = LC_ASSETS_DIR;
    recipe.context = lc::GameContext{&services, &mixer};
    game = std::make_unique<app::GameSetup>(recipe);
    engine = &game->engine();
}

BootRig::~BootRig() {
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BootRig::launch() {
    engine->openScene("Boot");
}

void BootRig::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        services.pump(++frame);
        engine->frame(1.0 / 60.0);
    }
}

void BootRig::run(double seconds) {
    const double until = engine->time().time() + seconds - 1e-9;
    while (engine->time().time() < until)
        step();
}

void BootRig::writePlayer(const lc::Dataplayer& record) {
    lc::Savesystem::SaveDataplayer(record);
}

} // namespace boot::test
