/*
 * Answers rewarded-video calls from three scripts, one each for initialising, loading and showing.
 * Every call is logged as text and takes its outcome at once, then schedules the matching listener
 * event. The listener is looked up only at delivery, so one that has gone by then is passed over.
 */
#include "platform/scripted_rewarded_video.h"

namespace platform {

void ScriptedRewardedVideo::initialize(const std::string& gameId, bool testMode,
                                       Listener<AdListener> listener) {
    calls.push_back("initialize " + gameId + (testMode ? " test" : ""));
    Outcome o = initialization.take();
    if (!o.answers) return;
    answers_.schedule(
        o.delayFrames,
        [this, o, listener] {
            // Set before the listener is looked up, so the service counts as initialised even if
            // nobody is left to hear it, and a listener asking `initialized()` in its callback
            // sees true.
            if (o.succeeds) initializedState = true;
            AdListener* l = listener.get();
            if (!l) return;
            if (o.succeeds)
                l->onInitializationComplete();
            else
                l->onInitializationFailed(o.error, o.message);
        },
        token_);
}

void ScriptedRewardedVideo::load(const std::string& placementId, Listener<AdListener> listener) {
    calls.push_back("load " + placementId);
    Outcome o = loading.take();
    if (!o.answers) return;
    answers_.schedule(
        o.delayFrames,
        [o, listener, placementId] {
            AdListener* l = listener.get();
            if (!l) return;
            if (o.succeeds)
                l->onAdLoaded(placementId);
            else
                l->onAdFailedToLoad(placementId, o.error, o.message);
        },
        token_);
}

void ScriptedRewardedVideo::show(const std::string& placementId, Listener<AdListener> listener) {
    calls.push_back("show " + placementId);
    Outcome o = showing.take();
    if (!o.answers) return;
    answers_.schedule(
        o.delayFrames,
        [this, o, listener, placementId] {
            AdListener* l = listener.get();
            // With no listener the show stops here, and its completion is not scheduled either.
            if (!l) return;
            if (!o.succeeds) {
                l->onShowFailure(placementId, o.error, o.message);
                return;
            }
            l->onShowStart(placementId);
            // The end of the show comes a frame later, like a video that played.
            answers_.schedule(
                1,
                [o, listener, placementId] {
                    // Looked up afresh because the listener may disappear between start and
                    // completion; the pointer from the earlier frame must not be kept.
                    if (auto* again = listener.get()) again->onShowComplete(placementId, o.completion);
                },
                token_);
        },
        token_);
}

} // namespace platform
