#pragma once
// Rewarded video for tests: each initialisation, load and show answers as scripted (success or an
// error, how a show ends, after how many frames, or never).

#include "platform/answer_queue.h"
#include "platform/rewarded_video.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ScriptedRewardedVideo : public RewardedVideo {
public:
    struct Outcome {
        bool succeeds = true;
        AdError error = AdError::InternalError; // when it fails
        std::string message;
        ShowCompletion completion = ShowCompletion::Completed; // of a show that started
        int delayFrames = 1;
        bool answers = true;
    };
    struct Script {
        std::deque<Outcome> next;
        Outcome fallback;
        Outcome take() {
            if (next.empty()) return fallback;
            Outcome o = next.front();
            next.pop_front();
            return o;
        }
    };

    explicit ScriptedRewardedVideo(AnswerQueue& answers) : answers_(answers) {}

    Script initialization, loading, showing;
    bool supportedState = true;
    bool initializedState = false;
    bool bannerHidden = false;
    // "initialize 1234567 test", "load Rewarded_Android", "show Rewarded_Android".
    std::vector<std::string> calls;

    bool supported() const override { return supportedState; }
    bool initialized() const override { return initializedState; }
    void initialize(const std::string& gameId, bool testMode, Listener<AdListener> listener) override;
    void load(const std::string& placementId, Listener<AdListener> listener) override;
    void show(const std::string& placementId, Listener<AdListener> listener) override;
    void hideBanner() override { bannerHidden = true; }

private:
    AnswerQueue& answers_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace platform
