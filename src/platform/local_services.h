#pragma once
// The services a desktop build plays with: everything local, nothing on the network.

#include "platform/leaderboard_screen.h"
#include "platform/services.h"
#include "platform/sign_in_prompt.h"
#include "platform/video_show.h"

#include <filesystem>
#include <functional>

namespace platform {

struct LocalServicesConfig {
    std::filesystem::path dataDirectory;  // empty: SDL's preference path
    std::filesystem::path cloudDirectory; // empty: beside the data directory
    std::filesystem::path updateOffer;    // empty: no update is offered
    std::function<void()> quit;
    std::function<bool()> restart;
    // The game's prompt, leaderboard screen and video overlay; each must outlive the services.
    // Unset: the prompt is declined, the leaderboards go to the log, videos cannot show.
    SignInPrompt* prompt = nullptr;
    LeaderboardScreen* leaderboardScreen = nullptr;
    AdOverlay* adOverlay = nullptr;
    bool failAdLoading = false;
};

// Replaces the services of `services` with the local ones.
void installLocalServices(Services& services, const LocalServicesConfig& config);

} // namespace platform
