#pragma once
// One showing of a rewarded video on the local advertising service: a short countdown during
// which the player may skip, then a close control. Skipping ends it skipped, closing completed.
// The overlay that draws it advances it each frame and forwards the two controls.

#include "platform/rewarded_video.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class VideoShow {
public:
    enum class Phase {
        Countdown, // the video plays; the skip control is there
        Closable,  // the video has ended; the close control is there
        Finished,
    };

    VideoShow(std::string placement, double countdownSeconds);

    const std::string& placement() const { return placement_; }
    Phase phase() const { return phase_; }
    // Seconds left in the countdown, 0 once it is over.
    double remaining() const { return remaining_; }
    bool canSkip() const { return phase_ == Phase::Countdown; }
    bool canClose() const { return phase_ == Phase::Closable; }
    std::optional<ShowCompletion> completion() const { return completion_; }

    // Real seconds (the video plays on while the game is paused).
    void advance(double seconds);
    void skip();
    void close();
    // The video could not play on (the overlay went away): it ends in neither state.
    void abort();

    // Called once when the show finishes.
    void onFinished(std::function<void(ShowCompletion)> callback) { onFinished_ = std::move(callback); }

private:
    void finish(ShowCompletion completion);

    std::string placement_;
    Phase phase_ = Phase::Countdown;
    double remaining_;
    std::optional<ShowCompletion> completion_;
    std::function<void(ShowCompletion)> onFinished_;
};

// Whatever presents a video show: the game's full-screen overlay, or a headless stand-in.
class AdOverlay {
public:
    virtual ~AdOverlay() = default;
    virtual void present(std::shared_ptr<VideoShow> show) = 0;
};

// Ends every show at once the same way: watched to the end and closed, skipped, or broken off.
class HeadlessAdOverlay : public AdOverlay {
public:
    explicit HeadlessAdOverlay(ShowCompletion outcome = ShowCompletion::Completed) : outcome_(outcome) {}
    void present(std::shared_ptr<VideoShow> show) override;

private:
    ShowCompletion outcome_;
};

} // namespace platform
