#include "platform/local_rewarded_video.h"

#include "core/log.h"

#include <algorithm>

namespace platform {

template <class F> void LocalRewardedVideo::later(F answer) {
    answers_.schedule(config_.answerDelayFrames, std::function<void()>(std::move(answer)), token_);
}

void LocalRewardedVideo::initialize(const std::string& gameId, bool testMode, Listener<AdListener> listener) {
    bool valid = !gameId.empty() && gameId.size() <= 16 &&
                 std::all_of(gameId.begin(), gameId.end(), [](char c) { return c >= '0' && c <= '9'; });
    later([this, listener, valid, testMode] {
        if (!valid) {
            if (auto* l = listener.get())
                l->onInitializationFailed(AdError::InvalidArgument, "the game id must be digits");
            return;
        }
        initialized_ = true;
        if (testMode) core::log::info("Rewarded video in test mode");
        if (auto* l = listener.get()) l->onInitializationComplete();
    });
}

void LocalRewardedVideo::load(const std::string& placementId, Listener<AdListener> listener) {
    later([this, listener, placementId] {
        AdListener* l = listener.get();
        if (!initialized_) {
            if (l)
                l->onAdFailedToLoad(placementId, AdError::NotInitialized, "the service is not initialised");
        } else if (placementId.empty()) {
            if (l) l->onAdFailedToLoad(placementId, AdError::InvalidArgument, "no placement");
        } else if (config_.failLoading) {
            if (l) l->onAdFailedToLoad(placementId, AdError::NoFill, "loading failures are forced");
        } else {
            loaded_.insert(placementId);
            if (l) l->onAdLoaded(placementId);
            if (auto* again = listener.get()) again->onAdReady(placementId);
        }
    });
}

void LocalRewardedVideo::show(const std::string& placementId, Listener<AdListener> listener) {
    later([this, listener, placementId] {
        AdListener* l = listener.get();
        if (showing_) {
            if (l) l->onShowFailure(placementId, AdError::AlreadyShowing, "a video is already showing");
            return;
        }
        if (!loaded_.count(placementId)) {
            if (l) l->onShowFailure(placementId, AdError::NotReady, "no video loaded for this placement");
            return;
        }
        if (!config_.overlay) {
            if (l) l->onShowFailure(placementId, AdError::VideoPlayerError, "nothing can show the video");
            return;
        }
        loaded_.erase(placementId);
        showing_ = true;
        if (l) l->onShowStart(placementId);
        auto video = std::make_shared<VideoShow>(placementId, config_.countdownSeconds);
        std::weak_ptr<int> alive = token_;
        video->onFinished([this, alive, listener, placementId](ShowCompletion completion) {
            if (alive.expired()) return;
            later([this, listener, placementId, completion] {
                showing_ = false;
                if (auto* l = listener.get()) l->onShowComplete(placementId, completion);
            });
        });
        config_.overlay->present(video);
    });
}

} // namespace platform
