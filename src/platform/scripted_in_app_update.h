#pragma once
// In-app update for tests: the update information, the download's progress frame by frame and
// the completion are scripted, each with a delay in frames or no answer at all.

#include "platform/answer_queue.h"
#include "platform/in_app_update.h"

#include <memory>
#include <vector>

namespace platform {

class ScriptedInAppUpdate : public InAppUpdate {
public:
    explicit ScriptedInAppUpdate(AnswerQueue& answers) : answers_(answers) {}

    // The update information.
    UpdateInfoResult info{true, {UpdateAvailability::UpdateNotAvailable, 0, 0, false, false, false}, {}};
    int infoDelayFrames = 1;
    bool infoAnswers = true;
    // The download's progress, one value a frame; done after the last. Empty: never done.
    std::vector<float> progressSteps{0.5f, 1.0f};
    bool downloadFails = false;
    // The completion: answers (could not restart) after a delay, or never (restarted).
    int completeDelayFrames = 1;
    bool completeAnswers = true;

    int infoRequests = 0;
    int updatesStarted = 0;
    int completions = 0;
    UpdateOptions lastOptions;

    engine::Request<UpdateInfoResult> updateInfo() override;
    UpdateDownload startUpdate(const UpdateInfo& info, const UpdateOptions& options) override;
    engine::Request<> completeUpdate() override;

private:
    void step(UpdateDownload download, size_t index);

    AnswerQueue& answers_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace platform
