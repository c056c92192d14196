#pragma once
// The platform services the game plays with: the local ones, answered by the game's own overlays in
// a window and by fixed choices headless. Owns everything the services point at, and outlives them.

#include "app/account_panel.h"
#include "app/leaderboard_panel.h"
#include "app/options.h"
#include "app/overlay_host.h"
#include "app/sign_in_panel.h"
#include "app/video_panel.h"
#include "boot/audio_levels.h"
#include "platform/services.h"
#include "platform/sign_in_prompt.h"
#include "platform/video_show.h"
#include "state/game_context.h"

#include <optional>

namespace platform {
class RemoteGameServices;
}

namespace app {

class PlatformSetup {
public:
    // Installs the local services for these options. The overlays draw once attach() has an engine.
    explicit PlatformSetup(const Options& options);
    ~PlatformSetup();

    void attach(engine::Engine& engine) { host_.attach(engine); }
    platform::Services& services() { return services_; }
    // The online services when the game plays with a server (--services), else null.
    platform::RemoteGameServices* online() { return remote_; }
    lc::GameContext context() { return {&services_, &mixer_}; }

    // Set by the device's quit and by a restart to install an update; the loops stop on it.
    const bool& quitRequested() const { return quit_; }
    bool restartRequested() const { return restart_; }

private:
    OverlayHost host_;
    DrawnSignInPrompt drawnPrompt_{host_};
    DrawnLeaderboardScreen drawnLeaderboards_{host_};
    DrawnAdOverlay drawnVideo_{host_};
    std::optional<platform::FixedSignInPrompt> fixedPrompt_;
    platform::HeadlessAdOverlay headlessVideo_;
    lc::MixerAudioLevels mixer_;
    bool quit_ = false;
    bool restart_ = false;
    platform::RemoteGameServices* remote_ = nullptr;
    std::optional<AccountScreen> account_;
    // Last, so it goes first: nothing it points at is gone while it lives.
    platform::Services services_;
};

} // namespace app
