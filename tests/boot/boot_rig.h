#pragma once
// A game engine on the game's own content with scripted platform services, a fresh data directory
// and frames of 1/60 s whose start delivers the services' answers, as the app's loops do.

#include "app/game_setup.h"
#include "boot/audio_levels.h"
#include "engine/engine.h"
#include "platform/scripted_device.h"
#include "platform/scripted_game_services.h"
#include "platform/scripted_in_app_update.h"
#include "platform/scripted_rewarded_video.h"
#include "platform/services.h"
#include "state/dataplayer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace boot::test {

class BootRig {
public:
    BootRig();
    ~BootRig();

    // Opens the boot scene, as every launch does.
    void launch();
    // Runs n frames.
    void step(int frames = 1);
    // Runs whole frames until `seconds` of game time have passed since now.
    void run(double seconds);
    std::string scene() { return engine->scene().name(); }
    // A player file holding `record`.
    void writePlayer(const lc::Dataplayer& record);

    std::filesystem::path dir;
    platform::Services services;
    platform::ScriptedDeviceServices* device = nullptr;
    platform::ScriptedGameServices* games = nullptr;
    platform::ScriptedInAppUpdate* update = nullptr;
    platform::ScriptedRewardedVideo* video = nullptr;
    lc::StoredAudioLevels mixer;
    std::unique_ptr<app::GameSetup> game;
    engine::Engine* engine = nullptr; // the game's
    std::uint64_t frame = 0;
};

} // namespace boot::test
