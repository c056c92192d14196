#include "boot/start.h"

#include "boot/audio_levels.h"
#include "boot/download.h"
#include "boot/savecloudy.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "loading/loadingscreen.h"
#include "platform/account_ids.h"
#include "platform/services.h"
#include "state/savesystem.h"

namespace lc {

namespace {

constexpr double kFallbackSeconds = 9.5;

// The settings record as the boot reads it; the first-run record if the file cannot give one.
Datasettings settingsNow() {
    if (auto s = Savesystem::LoadDatasettings()) return *s;
    core::log::warning("No settings record to apply; using the first-run settings");
    return Datasettings{};
}

} // namespace

START::START(GameContext context)
    : mixer(context.mixer), gameId(platform::account::kAdvertGameId), context_(context) {}

START::~START() = default;

void START::start() {
    if (!context_.services) {
        core::log::error("START has no platform services; the boot cannot run");
        return;
    }
    auto& services = *context_.services;
    services.device->clearDownloadCache();
    services.device->setVSyncCount(0);
    services.games->activate(platform::ClientConfiguration{.savedGames = true, .requestEmail = true});
    appUpdateManager = services.update.get();
    startSequence(CheckForUpdate());
    startSequence(Secu());
}

engine::Sequence START::CheckForUpdate() {
    const platform::UpdateInfoResult result = co_await appUpdateManager->updateInfo();
    appUpdateOptions =
        platform::UpdateOptions{.type = platform::UpdateType::Flexible, .allowAssetPackDeletion = false};
    if (result.success) {
        appUpdateInfoResult = result.info;
        if (result.info.isUpdateTypeAllowed(*appUpdateOptions) &&
            result.info.availability == platform::UpdateAvailability::UpdateAvailable) {
            startSequence(StartFlexibleUpdate());
            co_return;
        }
    }
    realStart();
}

engine::Sequence START::Secu() {
    co_await engine::wait(kFallbackSeconds);
    realStart();
}

engine::Sequence START::StartFlexibleUpdate() {
    platform::UpdateDownload download =
        appUpdateManager->startUpdate(*appUpdateInfoResult, *appUpdateOptions);
    toupdate = false;
    engine::Ref<Download> bar;
    if (barre)
        bar = engine().instantiate(barre, {0, 0, 0}).getComponent<Download>();
    else
        core::log::error("START has no download bar to show");
    for (;;) {
        if (download.done()) {
            startSequence(CompleteFlexibleUpdate());
            co_return;
        }
        if (bar) {
            bar->progress = download.progress();
            bar->stat();
        }
        co_await engine::nextFrame();
    }
}

engine::Sequence START::CompleteFlexibleUpdate() {
    engine::Request<> completion = appUpdateManager->completeUpdate();
    toupdate = true;
    realStart();
    co_await completion;
    core::log::info("Update could not finished");
}

void START::realStart() {
    if (done || !toupdate) return;
    done = true;
    if (Savesystem::CheckData()) {
        Savesystem::SaveDataplayer();
        Savesystem::SaveDatasettings();
    }
    if (mixer) {
        mixer->SetFloat("Musics", settingsNow().musicvolume);
        mixer->SetFloat("Sounds", settingsNow().soundvolume);
    }
    auto& device = *context_.services->device;
    switch (settingsNow().frame) {
    case 2:
        device.setTargetFrameRate(platform::kPlatformDefaultFrameRate);
        break;
    case 1:
        device.setTargetFrameRate(60);
        break;
    case 0:
        device.setTargetFrameRate(30);
        break;
    default:
        break;
    }
    core::log::info("go to log");
    auto& games = *context_.services->games;
    if (games.signedIn()) {
        Begin();
        return;
    }
    engine::Ref<START> self(this);
    games.signIn(platform::SignInInteractivity::CanPromptOnce).then([self](const platform::Status& status) {
        if (START* s = self.get()) s->signedInAnswer(status);
    });
}

void START::signedInAnswer(platform::Status status) {
    if (status != platform::Status::Success) {
        Begin();
        return;
    }
    cloud_ = SaveCloudy::Instance(*context_.services);
    cloud_->m_saving = false;
    cloud_->OpenSavedGame(SaveCloudy::m_saveName);
    cloud_->sta = this;
}

void START::Begin() {
    Savesystem::ballskin();
    Savesystem::flipskin();
    context_.services->video->initialize(gameId, testMode,
                                         platform::Listener<platform::AdListener>::of(*this));
    const auto player = Savesystem::LoadDataplayer();
    if (player && player->tutocomplete) {
        engine().loadScene("Accueil");
        return;
    }
    Loadingscreen::open(engine(), load, "New tutorial", "START", Loadingscreen::WithoutScreen::OpenDirectly);
}

void START::onInitializationComplete() {
    core::log::info("Advertising initialization complete.");
}

void START::onInitializationFailed(platform::AdError error, const std::string& message) {
    core::log::info(std::string("Advertising initialization failed: ") + platform::adErrorName(error) +
                    " - " + message);
}

} // namespace lc
