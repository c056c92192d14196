#pragma once
// The in-app update of a desktop: it offers an update only when given an offer file, downloads it
// with progress, one step a frame, and completes it by restarting the game through a hook.

#include "platform/answer_queue.h"
#include "platform/in_app_update.h"
#include "platform/update_offer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// The version this build is: an offer is taken only when it is newer.
inline constexpr int kRunningVersion = 1;
// Set by an install for the game started again after it, which then runs the installed version
// (and is not offered it again, which would restart it for ever).
inline constexpr const char* kInstalledVersionVariable = "LAVACLIMB_INSTALLED_VERSION";

struct LocalInAppUpdateConfig {
    // The offer file; empty: no update is ever offered.
    std::filesystem::path offerFile;
    // Restarts the game on the new version; returns only when it could not (then false).
    // Unset: the update cannot be installed.
    std::function<bool()> restart;
    int answerDelayFrames = 1;
    // The running version, before any install (the installed one, when newer, counts instead).
    int runningVersion = kRunningVersion;
};

class LocalInAppUpdate : public InAppUpdate {
public:
    LocalInAppUpdate(AnswerQueue& answers, LocalInAppUpdateConfig config);

    engine::Request<UpdateInfoResult> updateInfo() override;
    UpdateDownload startUpdate(const UpdateInfo& info, const UpdateOptions& options) override;
    engine::Request<> completeUpdate() override;

    const std::optional<UpdateOffer>& offer() const { return offer_; }

private:
    void step(UpdateDownload download, int frame);

    AnswerQueue& answers_;
    LocalInAppUpdateConfig config_;
    std::optional<UpdateOffer> offer_;
    bool downloaded_ = false;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace platform
