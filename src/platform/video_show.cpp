/*
 * Runs a video show through countdown, closable and finished; skip, close and abort all end in
 * `finish`. The headless overlay drives the same methods in one go.
 */
#include "platform/video_show.h"

namespace platform {

VideoShow::VideoShow(std::string placement, double countdownSeconds)
    : placement_(std::move(placement)), remaining_(countdownSeconds > 0.0 ? countdownSeconds : 0.0) {
    // A zero or negative countdown starts closable, so it can never be skipped.
    if (remaining_ == 0.0) phase_ = Phase::Closable;
}

void VideoShow::advance(double seconds) {
    if (phase_ != Phase::Countdown || seconds <= 0.0) return;
    remaining_ -= seconds;
    if (remaining_ <= 0.0) {
        remaining_ = 0.0;
        phase_ = Phase::Closable;
    }
}

void VideoShow::skip() {
    if (canSkip()) finish(ShowCompletion::Skipped);
}

void VideoShow::close() {
    if (canClose()) finish(ShowCompletion::Completed);
}

void VideoShow::abort() {
    if (phase_ != Phase::Finished) finish(ShowCompletion::Unknown);
}

void VideoShow::finish(ShowCompletion completion) {
    // Set before the callback runs, so an abort from inside it does nothing.
    phase_ = Phase::Finished;
    completion_ = completion;
    if (auto callback = std::move(onFinished_)) callback(completion);
}

void HeadlessAdOverlay::present(std::shared_ptr<VideoShow> show) {
    switch (outcome_) {
    case ShowCompletion::Completed:
        // Using up the countdown comes first, because `close` is ignored until the show is
        // closable.
        show->advance(show->remaining());
        show->close();
        break;
    case ShowCompletion::Skipped:
        show->skip();
        break;
    case ShowCompletion::Unknown:
        show->abort();
        break;
    }
}

} // namespace platform
