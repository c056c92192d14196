#include "core/log.h"
#include "platform/local_in_app_update.h"
#include "platform/scripted_in_app_update.h"
#include "temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

namespace {
std::filesystem::path writeOffer(const test::TempDir& dir, const std::string& text) {
    auto path = dir / "offer.json";
    std::ofstream(path) << text;
    return path;
}

UpdateInfoResult askInfo(LocalInAppUpdate& update, AnswerQueue& queue, std::uint64_t& frame) {
    auto request = update.updateInfo();
    EXPECT_FALSE(request.done());
    queue.pump(++frame);
    EXPECT_TRUE(request.done());
    return request.done() ? request.value() : UpdateInfoResult{};
}
} // namespace

TEST(UpdateOffer, AGoodOfferIsRead) {
    std::string why;
    auto offer =
        parseUpdateOffer(R"({"version": 42, "size": 31457280, "completes": false, "frames": 10})", why);
    ASSERT_TRUE(offer) << why;
    EXPECT_EQ(offer->version, 42);
    EXPECT_EQ(offer->sizeBytes, 31457280);
    EXPECT_FALSE(offer->completes);
    EXPECT_EQ(offer->downloadFrames, 10);
    auto plain = parseUpdateOffer(R"({"version": 2, "size": 0, "completes": true})", why);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->downloadFrames, 120);
}

TEST(UpdateOffer, AMalformedOfferIsRefusedWithTheReason) {
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"size": 10, "completes": true})",
        R"({"version": 0, "size": 10, "completes": true})",
        R"({"version": "2", "size": 10, "completes": true})",
        R"({"version": 2, "size": -1, "completes": true})",
        R"({"version": 2, "size": 10, "completes": "yes"})",
        R"({"version": 2, "size": 10, "completes": true, "frames": 0})",
        R"({"version": 2, "size": 10, "complete": true})",
    };
    for (const char* text : bad) {
        std::string why;
        EXPECT_FALSE(parseUpdateOffer(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(LocalUpdate, NoOfferFileMeansNoUpdate) {
    AnswerQueue queue;
    std::uint64_t frame = 0;
    LocalInAppUpdate update(queue, {});
    auto result = askInfo(update, queue, frame);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.info.availability, UpdateAvailability::UpdateNotAvailable);
}

TEST(LocalUpdate, AMalformedOfferFileIsIgnoredWithAWarning) {
    test::TempDir dir;
    core::LogCapture log;
    AnswerQueue queue;
    std::uint64_t frame = 0;
    LocalInAppUpdate update(queue, {writeOffer(dir, R"({"version": 3})"), {}, 1});
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "Ignoring the update offer"));
    EXPECT_EQ(askInfo(update, queue, frame).info.availability, UpdateAvailability::UpdateNotAvailable);
}

TEST(LocalUpdate, AnOfferedUpdateDownloadsWithProgressUpToOneAndRestartsToInstall) {
    test::TempDir dir;
    AnswerQueue queue;
    std::uint64_t frame = 0;
    int restarts = 0;
    LocalInAppUpdate update(
        queue, {writeOffer(dir, R"({"version": 7, "size": 1000, "completes": true, "frames": 4})"),
                [&] {
                    ++restarts;
                    return true;
                },
                1});
    auto result = askInfo(update, queue, frame);
    ASSERT_EQ(result.info.availability, UpdateAvailability::UpdateAvailable);
    UpdateOptions flexible{UpdateType::Flexible, false};
    EXPECT_TRUE(result.info.isUpdateTypeAllowed(flexible));
    EXPECT_EQ(result.info.availableVersion, 7);

    UpdateDownload download = update.startUpdate(result.info, flexible);
    std::vector<float> seen;
    while (!download.done() && frame < 100) {
        queue.pump(++frame);
        seen.push_back(download.progress());
    }
    ASSERT_TRUE(download.done());
    EXPECT_FALSE(download.failed());
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));

    auto completion = update.completeUpdate();
    EXPECT_EQ(restarts, 1);
    for (int i = 0; i < 5; ++i)
        queue.pump(++frame);
    EXPECT_FALSE(completion.done()); // the game restarted: the request never ends
}

TEST(LocalUpdate, AnUpdateThatCannotRestartReportsThatItCouldNot) {
    for (bool restartFails : {false, true}) {
        test::TempDir dir;
        AnswerQueue queue;
        std::uint64_t frame = 0;
        LocalInAppUpdateConfig config{
            writeOffer(dir, R"({"version": 7, "size": 1, "completes": true, "frames": 1})"), {}, 1};
        if (restartFails) config.restart = [] { return false; };
        LocalInAppUpdate update(queue, config);
        auto info = askInfo(update, queue, frame).info;
        auto download = update.startUpdate(info, {});
        queue.pump(++frame);
        ASSERT_TRUE(download.done());
        auto completion = update.completeUpdate();
        EXPECT_FALSE(completion.done());
        queue.pump(++frame);
        EXPECT_TRUE(completion.done());
    }
}

TEST(LocalUpdate, ADownloadThatDoesNotCompleteFailsHalfWay) {
    test::TempDir dir;
    AnswerQueue queue;
    std::uint64_t frame = 0;
    LocalInAppUpdate update(
        queue, {writeOffer(dir, R"({"version": 7, "size": 1, "completes": false, "frames": 10})"), {}, 1});
    auto info = askInfo(update, queue, frame).info;
    auto download = update.startUpdate(info, {});
    while (!download.done() && frame < 100)
        queue.pump(++frame);
    EXPECT_TRUE(download.failed());
    EXPECT_FLOAT_EQ(download.progress(), 0.5f);
    auto completion = update.completeUpdate();
    queue.pump(++frame);
    EXPECT_TRUE(completion.done());
}

TEST(UpdateInfo, AnUpdateThatDeletesAssetPacksIsNotAllowedUnlessTheOptionsAllowIt) {
    UpdateInfo info;
    info.flexibleAllowed = true;
    info.needsAssetPackDeletion = true;
    EXPECT_FALSE(info.isUpdateTypeAllowed({UpdateType::Flexible, false}));
    EXPECT_TRUE(info.isUpdateTypeAllowed({UpdateType::Flexible, true}));
    EXPECT_FALSE(info.isUpdateTypeAllowed({UpdateType::Immediate, true}));
}

TEST(ScriptedUpdate, ProgressFollowsTheScriptAndTheCompletionCanNeverAnswer) {
    AnswerQueue queue;
    ScriptedInAppUpdate update(queue);
    update.progressSteps = {0.1f, 0.456f, 1.0f};
    update.completeAnswers = false;
    auto download = update.startUpdate({}, {});
    std::vector<float> seen;
    for (std::uint64_t f = 1; f <= 3; ++f) {
        EXPECT_FALSE(download.done());
        queue.pump(f);
        seen.push_back(download.progress());
    }
    EXPECT_TRUE(download.done());
    EXPECT_EQ(seen, (std::vector<float>{0.1f, 0.456f, 1.0f}));
    auto completion = update.completeUpdate();
    for (std::uint64_t f = 4; f < 30; ++f)
        queue.pump(f);
    EXPECT_FALSE(completion.done());
}

TEST(ScriptedUpdate, TheInformationArrivesAfterTheScriptedDelayOrNever) {
    AnswerQueue queue;
    ScriptedInAppUpdate update(queue);
    update.infoDelayFrames = 3;
    auto request = update.updateInfo();
    queue.pump(2);
    EXPECT_FALSE(request.done());
    queue.pump(3);
    EXPECT_TRUE(request.done());
    update.infoAnswers = false;
    auto silent = update.updateInfo();
    for (std::uint64_t f = 4; f < 600; ++f)
        queue.pump(f);
    EXPECT_FALSE(silent.done());
}

// The game started again after an install runs the installed version: the same offer is not
// newer any more, so it is not taken again (which would restart the game for ever).
TEST(LocalUpdate, AnInstalledVersionIsNotOfferedAgainAfterTheRestart) {
    test::TempDir dir;
    const auto offer = writeOffer(dir, R"({"version": 7, "size": 1000, "completes": true, "frames": 1})");
    AnswerQueue queue;
    std::uint64_t frame = 0;
    ::unsetenv(kInstalledVersionVariable);
    {
        LocalInAppUpdate update(queue, {offer, [] { return true; }, 1});
        auto result = askInfo(update, queue, frame);
        ASSERT_EQ(result.info.availability, UpdateAvailability::UpdateAvailable);
        UpdateDownload download =
            update.startUpdate(result.info, UpdateOptions{UpdateType::Immediate, false});
        while (!download.done() && frame < 100)
            queue.pump(++frame);
        update.completeUpdate();
    }
    LocalInAppUpdate restarted(queue, {offer, [] { return true; }, 1});
    EXPECT_EQ(askInfo(restarted, queue, frame).info.availability, UpdateAvailability::UpdateNotAvailable);
    ::unsetenv(kInstalledVersionVariable);
}

TEST(LocalUpdate, AnOfferNoNewerThanTheRunningVersionIsNotTaken) {
    test::TempDir dir;
    AnswerQueue queue;
    std::uint64_t frame = 0;
    ::unsetenv(kInstalledVersionVariable);
    for (int version : {1, 2}) {
        LocalInAppUpdateConfig config{writeOffer(dir, R"({"version": )" + std::to_string(version) +
                                                          R"(, "size": 1, "completes": true})"),
                                      {},
                                      1};
        config.runningVersion = 2;
        LocalInAppUpdate update(queue, config);
        EXPECT_EQ(askInfo(update, queue, frame).info.availability, UpdateAvailability::UpdateNotAvailable)
            << version;
    }
}
