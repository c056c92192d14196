#include "platform/local_rewarded_video.h"
#include "platform/scripted_rewarded_video.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// Writes down every event it hears, one line each.
struct Recorder : AdListener {
    std::vector<std::string> events;
    void onInitializationComplete() override { events.push_back("initialised"); }
    void onInitializationFailed(AdError e, const std::string&) override {
        events.push_back(std::string("initialisation failed ") + adErrorName(e));
    }
    void onAdLoaded(const std::string& p) override { events.push_back("loaded " + p); }
    void onAdFailedToLoad(const std::string& p, AdError e, const std::string&) override {
        events.push_back("load failed " + p + " " + adErrorName(e));
    }
    void onShowFailure(const std::string& p, AdError e, const std::string&) override {
        events.push_back("show failed " + p + " " + adErrorName(e));
    }
    void onShowStart(const std::string& p) override { events.push_back("started " + p); }
    void onShowComplete(const std::string& p, ShowCompletion c) override {
        events.push_back("complete " + p + " " + showCompletionName(c));
    }
};

// Keeps the show it was given, for the test to press its controls.
struct HeldOverlay : AdOverlay {
    // Shared ownership keeps the show alive after present returns, so a test can advance and close
    // it frames later.
    std::shared_ptr<VideoShow> show;
    void present(std::shared_ptr<VideoShow> s) override { show = std::move(s); }
};

// Steps one frame at a time from wherever the queue stands, so calls add up: two calls of pump(q,
// 1) reach the same frame as one pump(q, 2).
void pump(AnswerQueue& q, int frames) {
    for (int i = 0; i < frames; ++i)
        q.pump(q.frame() + 1);
}
} // namespace

TEST(VideoShow, SkippingDuringTheCountdownEndsSkippedAndClosingAfterItEndsCompleted) {
    VideoShow skipped("Rewarded_Android", 5.0);
    EXPECT_TRUE(skipped.canSkip());
    EXPECT_FALSE(skipped.canClose());
    // Closing during the countdown must change nothing; otherwise the skip below would act on a
    // show that had already ended.
    skipped.close(); // there is no close control yet
    EXPECT_EQ(skipped.phase(), VideoShow::Phase::Countdown);
    skipped.advance(2.0);
    EXPECT_DOUBLE_EQ(skipped.remaining(), 3.0);
    skipped.skip();
    EXPECT_EQ(skipped.completion(), ShowCompletion::Skipped);

    VideoShow watched("Rewarded_Android", 5.0);
    ShowCompletion heard = ShowCompletion::Unknown;
    int calls = 0;
    watched.onFinished([&](ShowCompletion c) {
        heard = c;
        ++calls;
    });
    // Overshooting the 5.0 second countdown by half a second still just opens the close control.
    watched.advance(5.5);
    EXPECT_TRUE(watched.canClose());
    // If this late skip still counted, the result heard would be Skipped instead of Completed.
    watched.skip(); // the skip control has gone
    watched.close();
    // The second close must not report again, since a repeated callback could grant a reward
    // twice; calls stays at 1.
    watched.close();
    EXPECT_EQ(heard, ShowCompletion::Completed);
    EXPECT_EQ(calls, 1);

    VideoShow broken("Rewarded_Android", 5.0);
    // An aborted show was neither skipped nor watched to its end, so its completion stays Unknown.
    broken.abort();
    EXPECT_EQ(broken.completion(), ShowCompletion::Unknown);
}

TEST(LocalVideo, AWatchedVideoGoesInitialiseLoadShowAndEndsCompletedEachInALaterFrame) {
    AnswerQueue q;
    HeldOverlay overlay;
    LocalRewardedVideo video(q, {&overlay, false, 5.0, 1});
    Recorder r;
    Listener<AdListener> me(&r);
    video.initialize("5127340", false, me);
    // Nothing is heard inside the call itself: the answer arrives with the next pumped frame.
    EXPECT_TRUE(r.events.empty());
    pump(q, 1);
    EXPECT_TRUE(video.initialized());
    video.load("Rewarded_Android", me);
    pump(q, 1);
    video.show("Rewarded_Android", me);
    // Still just the initialised and loaded events, because the show request is waiting for its
    // frame.
    EXPECT_EQ(r.events.size(), 2u);
    pump(q, 1);
    // The overlay receives the show during the pump above; the test must stop here if it did not,
    // as the next lines dereference the pointer.
    ASSERT_TRUE(overlay.show);
    overlay.show->advance(5.0);
    overlay.show->close();
    EXPECT_EQ(r.events.back(), "started Rewarded_Android"); // the end is heard a frame later
    pump(q, 1);
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"initialised", "loaded Rewarded_Android", "started Rewarded_Android",
                                        "complete Rewarded_Android COMPLETED"}));
    video.hideBanner();
    EXPECT_TRUE(video.bannerHidden());
}

TEST(LocalVideo, ForcedLoadingFailuresAndShowsWithoutALoadFail) {
    AnswerQueue q;
    HeadlessAdOverlay overlay(ShowCompletion::Skipped);
    LocalRewardedVideo failing(q, {&overlay, true, 5.0, 1});
    Recorder r;
    Listener<AdListener> me(&r);
    // This refusal comes first in the expected list, ahead of the initialised event.
    failing.load("Rewarded_Android", me); // before initialisation
    failing.initialize("5127340", false, me);
    pump(q, 1);
    failing.load("Rewarded_Android", me);
    // Asked for in the same frame as the load, before any video is ready. One pump then delivers
    // both failures, in the order of the requests.
    failing.show("Rewarded_Android", me);
    pump(q, 1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"load failed Rewarded_Android NOT_INITIALIZED",
                                                  "initialised", "load failed Rewarded_Android NO_FILL",
                                                  "show failed Rewarded_Android NOT_READY"}));
}

TEST(LocalVideo, AListenerThatIsGoneHearsNothing) {
    AnswerQueue q;
    HeadlessAdOverlay overlay;
    LocalRewardedVideo video(q, {&overlay, false, 5.0, 1});
    auto life = std::make_shared<engine::Lifetime>();
    Recorder r;
    video.initialize("5127340", false, Listener<AdListener>(&r, life));
    // Ended after the request but before its answer, so the lifetime has to be checked on
    // delivery. Initialisation itself still completes; only the listener is left out.
    life->alive = false;
    pump(q, 2);
    EXPECT_TRUE(r.events.empty());
    EXPECT_TRUE(video.initialized());
}

TEST(ScriptedVideo, EachEventFollowsTheScriptAfterItsDelay) {
    AnswerQueue q;
    ScriptedRewardedVideo video(q);
    Recorder r;
    Listener<AdListener> me(&r);
    // Answers in next are used up by calls, while fallback serves a call that finds none there, as
    // the show does below. The 2 is the delay in frames: silence after the first pump, the failure
    // after the second.
    video.initialization.next.push_back({false, AdError::InvalidArgument, "bad id", {}, 2, true});
    video.showing.fallback.completion = ShowCompletion::Skipped;
    video.loading.next.push_back({true, {}, {}, {}, 1, false}); // a load that never answers
    video.initialize("1", true, me);
    video.load("Rewarded_Android", me);
    pump(q, 1);
    EXPECT_TRUE(r.events.empty());
    pump(q, 1);
    EXPECT_EQ(r.events, std::vector<std::string>{"initialisation failed INVALID_ARGUMENT"});
    // The script alone decides the outcome: this show completes although initialisation failed and
    // the load never answered.
    video.show("Rewarded_Android", me);
    pump(q, 2);
    EXPECT_EQ(r.events.back(), "complete Rewarded_Android SKIPPED");
    EXPECT_EQ(video.calls, (std::vector<std::string>{"initialize 1 test", "load Rewarded_Android",
                                                     "show Rewarded_Android"}));
}
