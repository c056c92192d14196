#include "core/log.h"
#include "platform/answer_queue.h"
#include "platform/services.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(AnswerQueue, AnAnswerNeverRunsInsideTheCallThatScheduledIt) {
    AnswerQueue q;
    q.pump(1);
    bool answered = false;
    q.schedule(0, [&] { answered = true; });
    EXPECT_FALSE(answered);
    q.pump(1); // the same frame again: still not due
    EXPECT_FALSE(answered);
    q.pump(2);
    EXPECT_TRUE(answered);
}

TEST(AnswerQueue, AnAnswerDelayedByNFramesArrivesNFramesLater) {
    for (int delay : {1, 2, 5, 30}) {
        AnswerQueue q;
        q.pump(10);
        std::uint64_t arrivedAt = 0;
        q.schedule(delay, [&] { arrivedAt = q.frame(); });
        for (std::uint64_t f = 11; f <= 50; ++f)
            q.pump(f);
        EXPECT_EQ(arrivedAt, 10u + delay) << "delay " << delay;
    }
}

TEST(AnswerQueue, AnswersArriveInTheOrderTheyWereAsked) {
    AnswerQueue q;
    std::string order;
    q.schedule(2, [&] { order += "a"; });
    q.schedule(1, [&] { order += "b"; });
    q.schedule(2, [&] { order += "c"; });
    q.pump(5); // a pump that skipped frames delivers everything due, by due frame then order
    EXPECT_EQ(order, "bac");
}

TEST(AnswerQueue, AnAnswerAskedWhileAnsweringWaitsForALaterPump) {
    AnswerQueue q;
    int second = 0;
    q.schedule(1, [&] { q.schedule(1, [&] { second = static_cast<int>(q.frame()); }); });
    q.pump(1);
    EXPECT_EQ(second, 0);
    q.pump(2);
    EXPECT_EQ(second, 2);
}

TEST(AnswerQueue, AnAnswerWhoseOwnerIsGoneIsDropped) {
    AnswerQueue q;
    bool answered = false;
    auto owner = std::make_shared<int>(0);
    q.schedule(
        1, [&] { answered = true; }, owner);
    owner.reset();
    q.pump(1);
    EXPECT_FALSE(answered);
    EXPECT_EQ(q.pending(), 0u);
}

TEST(Services, TheNullServicesSayNotAvailableAndAnswerSafelyInALaterFrame) {
    core::LogCapture log;
    Services s;
    auto signIn = s.games->signIn(SignInInteractivity::CanPromptOnce);
    auto open = s.games->openSavedGame("savingplayer", DataSource::ReadCacheOrNetwork,
                                       ConflictResolution::UseLongestPlaytime);
    auto info = s.update->updateInfo();
    EXPECT_FALSE(signIn.done());
    EXPECT_FALSE(open.done());
    EXPECT_FALSE(info.done());
    EXPECT_TRUE(log.contains("not available"));
    s.pump(1);
    ASSERT_TRUE(signIn.done());
    EXPECT_NE(signIn.value(), Status::Success);
    EXPECT_NE(open.value().status, Status::Success);
    EXPECT_FALSE(info.value().success);
    EXPECT_FALSE(s.games->signedIn());
    EXPECT_FALSE(s.video->supported());
    EXPECT_FALSE(s.device->openUrl("https://example.com"));
}

TEST(Status, EveryStatusHasANameForTheLog) {
    EXPECT_STREQ(statusName(Status::Success), "Success");
    EXPECT_STREQ(statusName(Status::TimeOut), "TimeOut");
    EXPECT_STREQ(statusName(Status::InternalError), "InternalError");
    EXPECT_STREQ(statusName(Status::AuthenticationError), "AuthenticationError");
    EXPECT_STREQ(statusName(Status::BadInput), "BadInput");
}
