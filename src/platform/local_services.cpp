#include "platform/local_services.h"

#include "platform/local_device.h"
#include "platform/local_game_services.h"
#include "platform/local_in_app_update.h"
#include "platform/local_rewarded_video.h"

namespace platform {

void installLocalServices(Services& services, const LocalServicesConfig& config) {
    LocalDeviceConfig device;
    device.dataDirectory = config.dataDirectory;
    device.quitHook = config.quit;
    auto localDevice = std::make_unique<LocalDeviceServices>(device);
    std::filesystem::path data = localDevice->dataDirectory();

    LocalGameServicesConfig games;
    games.cloudDirectory =
        config.cloudDirectory.empty() ? defaultCloudDirectory(data) : config.cloudDirectory;
    if (!data.empty()) games.deviceFile = data / "gameservices.json";
    games.prompt = config.prompt;
    games.leaderboardScreen = config.leaderboardScreen;

    LocalRewardedVideoConfig video;
    video.overlay = config.adOverlay;
    video.failLoading = config.failAdLoading;

    LocalInAppUpdateConfig update;
    update.offerFile = config.updateOffer;
    update.restart = config.restart;

    services.device = std::move(localDevice);
    services.games = std::make_unique<LocalGameServices>(services.answers, withGameAccount(games));
    services.video = std::make_unique<LocalRewardedVideo>(services.answers, video);
    services.update = std::make_unique<LocalInAppUpdate>(services.answers, update);
}

} // namespace platform
