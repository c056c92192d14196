/*
 * Plays a scripted in-app update through the answer queue: information and completion requests are
 * answered after their delays or left open, while a download walks through `progressSteps`, each
 * step scheduling the next.
 */
#include "platform/scripted_in_app_update.h"

namespace platform {

engine::Request<UpdateInfoResult> ScriptedInAppUpdate::updateInfo() {
    ++infoRequests;
    engine::Request<UpdateInfoResult> request;
    if (infoAnswers)
        answers_.schedule(
            infoDelayFrames, [request, result = info] { request.complete(result); }, token_);
    return request;
}

UpdateDownload ScriptedInAppUpdate::startUpdate(const UpdateInfo&, const UpdateOptions& options) {
    ++updatesStarted;
    lastOptions = options;
    UpdateDownload download;
    if (!progressSteps.empty())
        answers_.schedule(
            1, [this, download] { step(download, 0); }, token_);
    return download;
}

void ScriptedInAppUpdate::step(UpdateDownload download, size_t index) {
    download.setProgress(progressSteps[index]);
    // With steps 0.5 and 1.0, index 0 schedules index 1, which sets 1.0 and finishes in the same
    // call. The list must not be empty, which `startUpdate` checks before the first step.
    if (index + 1 >= progressSteps.size()) {
        download.finish(downloadFails);
        return;
    }
    answers_.schedule(
        1, [this, download, index] { step(download, index + 1); }, token_);
}

engine::Request<> ScriptedInAppUpdate::completeUpdate() {
    ++completions;
    engine::Request<> request;
    if (completeAnswers)
        answers_.schedule(
            completeDelayFrames, [request] { request.complete(); }, token_);
    return request;
}

} // namespace platform
