#include "platform/null_services.h"

#include "core/log.h"

namespace platform {

namespace {
void notAvailable(std::string_view what) {
    core::log::info(std::string(what) + " not available");
}
} // namespace

std::filesystem::path NullDeviceServices::dataDirectory() const {
    notAvailable("Data directory");
    return {};
}
void NullDeviceServices::clearDownloadCache() {
    notAvailable("Download cache");
}
bool NullDeviceServices::openUrl(const std::string&) {
    notAvailable("Browser");
    return false;
}
void NullDeviceServices::quit() {
    notAvailable("Quit");
}
std::string NullDeviceServices::localDateTime() const {
    notAvailable("Local date and time");
    return {};
}

template <class T> engine::Request<T> NullGameServices::answer(T value) {
    engine::Request<T> request;
    answers_.schedule(
        1, [request, value] { request.complete(value); }, token_);
    return request;
}

void NullGameServices::activate(const ClientConfiguration&) {
    notAvailable("Game services");
}
engine::Request<Status> NullGameServices::signIn(SignInInteractivity) {
    notAvailable("Game services sign-in");
    return answer(Status::AuthenticationError);
}
engine::Request<bool> NullGameServices::postScore(const std::string&, std::int64_t) {
    notAvailable("Leaderboards");
    return answer(false);
}
void NullGameServices::showLeaderboards() {
    notAvailable("Leaderboards");
}
engine::Request<bool> NullGameServices::incrementAchievement(const std::string&, int) {
    notAvailable("Achievements");
    return answer(false);
}
engine::Request<bool> NullGameServices::reportAchievementProgress(const std::string&, double) {
    notAvailable("Achievements");
    return answer(false);
}
engine::Request<OpenResult> NullGameServices::openSavedGame(const std::string&, DataSource,
                                                            ConflictResolution) {
    notAvailable("Saved games");
    return answer(OpenResult{Status::AuthenticationError, {}});
}
engine::Request<ReadResult> NullGameServices::readSavedGame(const SavedGame&) {
    notAvailable("Saved games");
    return answer(ReadResult{Status::AuthenticationError, std::nullopt});
}
engine::Request<CommitResult> NullGameServices::commitSavedGame(const SavedGame&, const SavedGameUpdate&,
                                                                const Bytes&) {
    notAvailable("Saved games");
    return answer(CommitResult{Status::AuthenticationError, {}});
}

void NullRewardedVideo::initialize(const std::string&, bool, Listener<AdListener> listener) {
    notAvailable("Rewarded video");
    answers_.schedule(
        1,
        [listener] {
            if (auto* l = listener.get()) l->onInitializationFailed(AdError::InternalError, "not available");
        },
        token_);
}
void NullRewardedVideo::load(const std::string& placementId, Listener<AdListener> listener) {
    notAvailable("Rewarded video");
    answers_.schedule(
        1,
        [listener, placementId] {
            if (auto* l = listener.get())
                l->onAdFailedToLoad(placementId, AdError::NotInitialized, "not available");
        },
        token_);
}
void NullRewardedVideo::show(const std::string& placementId, Listener<AdListener> listener) {
    notAvailable("Rewarded video");
    answers_.schedule(
        1,
        [listener, placementId] {
            if (auto* l = listener.get())
                l->onShowFailure(placementId, AdError::NotInitialized, "not available");
        },
        token_);
}

engine::Request<UpdateInfoResult> NullInAppUpdate::updateInfo() {
    notAvailable("In-app update");
    engine::Request<UpdateInfoResult> request;
    answers_.schedule(
        1,
        [request] {
            request.complete(UpdateInfoResult{false, {}, "not available"});
        },
        token_);
    return request;
}
UpdateDownload NullInAppUpdate::startUpdate(const UpdateInfo&, const UpdateOptions&) {
    notAvailable("In-app update");
    UpdateDownload download;
    answers_.schedule(
        1, [download]() mutable { download.finish(true); }, token_);
    return download;
}
engine::Request<> NullInAppUpdate::completeUpdate() {
    notAvailable("In-app update");
    engine::Request<> request;
    answers_.schedule(
        1, [request] { request.complete(); }, token_);
    return request;
}

} // namespace platform
