#pragma once
// The rewarded video of a desktop: no network, a full-screen overlay plays a countdown instead of
// a video. Loading failures can be forced, to try the game's handling of them.

#include "platform/answer_queue.h"
#include "platform/rewarded_video.h"
#include "platform/video_show.h"

#include <memory>
#include <set>
#include <string>

namespace platform {

struct LocalRewardedVideoConfig {
    // Presents the shows; must outlive the service. Unset: every show fails to start.
    AdOverlay* overlay = nullptr;
    // Every load answers "no fill".
    bool failLoading = false;
    double countdownSeconds = 5.0;
    int answerDelayFrames = 1;
};

class LocalRewardedVideo : public RewardedVideo {
public:
    LocalRewardedVideo(AnswerQueue& answers, LocalRewardedVideoConfig config)
        : answers_(answers), config_(config) {}

    bool supported() const override { return true; }
    bool initialized() const override { return initialized_; }
    void initialize(const std::string& gameId, bool testMode, Listener<AdListener> listener) override;
    void load(const std::string& placementId, Listener<AdListener> listener) override;
    void show(const std::string& placementId, Listener<AdListener> listener) override;
    void hideBanner() override { bannerHidden_ = true; }

    bool bannerHidden() const { return bannerHidden_; }
    bool showing() const { return showing_; }

private:
    template <class F> void later(F answer);

    AnswerQueue& answers_;
    LocalRewardedVideoConfig config_;
    bool initialized_ = false;
    bool showing_ = false;
    bool bannerHidden_ = false;
    std::set<std::string> loaded_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace platform
