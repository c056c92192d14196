#include "platform/local_in_app_update.h"

#include "core/log.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace platform {

LocalInAppUpdate::LocalInAppUpdate(AnswerQueue& answers, LocalInAppUpdateConfig config)
    : answers_(answers), config_(std::move(config)) {
    if (!config_.offerFile.empty()) offer_ = loadUpdateOffer(config_.offerFile);
    int running = config_.runningVersion;
    if (const char* installed = std::getenv(kInstalledVersionVariable)) {
        int v = 0;
        const std::string_view text(installed);
        if (auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            ec == std::errc() && end == text.data() + text.size() && v > running)
            running = v;
    }
    if (offer_ && offer_->version <= running) {
        core::log::info("The update offer of version " + std::to_string(offer_->version) +
                        " is not newer than the running version " + std::to_string(running) +
                        "; nothing to update");
        offer_.reset();
    }
}

engine::Request<UpdateInfoResult> LocalInAppUpdate::updateInfo() {
    engine::Request<UpdateInfoResult> request;
    UpdateInfoResult result;
    result.success = true;
    if (offer_) {
        result.info.availability = UpdateAvailability::UpdateAvailable;
        result.info.availableVersion = offer_->version;
        result.info.downloadBytes = offer_->sizeBytes;
        result.info.flexibleAllowed = true;
        result.info.immediateAllowed = true;
    } else {
        result.info.availability = UpdateAvailability::UpdateNotAvailable;
    }
    answers_.schedule(
        config_.answerDelayFrames, [request, result] { request.complete(result); }, token_);
    return request;
}

UpdateDownload LocalInAppUpdate::startUpdate(const UpdateInfo& info, const UpdateOptions& options) {
    UpdateDownload download;
    if (!offer_ || info.availability != UpdateAvailability::UpdateAvailable ||
        !info.isUpdateTypeAllowed(options)) {
        core::log::warning("No update to download");
        answers_.schedule(
            config_.answerDelayFrames, [download]() mutable { download.finish(true); }, token_);
        return download;
    }
    core::log::info("Downloading update version " + std::to_string(offer_->version));
    answers_.schedule(
        config_.answerDelayFrames, [this, download] { step(download, 1); }, token_);
    return download;
}

void LocalInAppUpdate::step(UpdateDownload download, int frame) {
    const int total = offer_->downloadFrames;
    // A download that does not complete breaks off half way.
    if (!offer_->completes && frame * 2 >= total) {
        download.setProgress(static_cast<float>(frame) / static_cast<float>(total));
        download.finish(true);
        core::log::warning("The update download failed");
        return;
    }
    download.setProgress(static_cast<float>(frame) / static_cast<float>(total));
    if (frame >= total) {
        download.finish(false);
        downloaded_ = true;
        return;
    }
    answers_.schedule(
        1, [this, download, frame] { step(download, frame + 1); }, token_);
}

engine::Request<> LocalInAppUpdate::completeUpdate() {
    engine::Request<> request;
    if (downloaded_ && config_.restart) {
        core::log::info("Installing update version " + std::to_string(offer_->version) + ": restarting");
        ::setenv(kInstalledVersionVariable, std::to_string(offer_->version).c_str(), 1);
        if (config_.restart()) return request; // the game is restarting; this request never ends
    }
    core::log::info(downloaded_ ? "The update could not be installed: the game cannot restart itself"
                                : "The update could not be installed: nothing was downloaded");
    answers_.schedule(
        config_.answerDelayFrames, [request] { request.complete(); }, token_);
    return request;
}

} // namespace platform
