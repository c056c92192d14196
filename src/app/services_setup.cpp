#include "app/services_setup.h"

#include "platform/local_services.h"
#include "platform/remote_game_services.h"

namespace app {

PlatformSetup::PlatformSetup(const Options& o) {
    platform::LocalServicesConfig config;
    config.dataDirectory = o.dataDir;
    config.cloudDirectory = o.cloudDir;
    config.updateOffer = o.updateOffer;
    config.failAdLoading = o.adsFail;
    config.quit = [this] { quit_ = true; };
    // Headless runs cannot start again; the boot then says the update could not finish.
    if (!o.headless)
        config.restart = [this] {
            restart_ = true;
            quit_ = true;
            return true;
        };
    const SignInAnswer answer = o.signIn.value_or(o.headless ? SignInAnswer::No : SignInAnswer::Prompt);
    if (answer == SignInAnswer::Prompt) {
        config.prompt = &drawnPrompt_;
    } else {
        fixedPrompt_.emplace(answer == SignInAnswer::Yes);
        config.prompt = &*fixedPrompt_;
    }
    config.leaderboardScreen = o.headless ? nullptr : &drawnLeaderboards_;
    config.adOverlay = o.headless ? static_cast<platform::AdOverlay*>(&headlessVideo_) : &drawnVideo_;
    platform::installLocalServices(services_, config);
    if (!o.services.empty()) {
        // Online: the account, the cloud save, the leaderboards and the achievements are the
        // server's; the device and the other services stay local.
        platform::RemoteGameServicesConfig online;
        online.serverUrl = o.services;
        online.folder = platform::onlineFolder(services_.device->dataDirectory(), o.services);
        online.prompt = config.prompt;
        online.leaderboardScreen = config.leaderboardScreen;
        auto remote = std::make_unique<platform::RemoteGameServices>(
            services_.answers, platform::withGameAccount(std::move(online)));
        remote_ = remote.get();
        services_.games = std::move(remote);
        account_.emplace(host_, *remote_);
        drawnPrompt_.offerOtherDevices(&*account_);
    }
}

PlatformSetup::~PlatformSetup() {
    services_.answers.clear();
}

} // namespace app
