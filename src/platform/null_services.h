#pragma once
// The null services: what the game gets where a service is missing. Each call logs that the
// service is not available and answers safely (signed out, nothing loaded, no update), still in a
// later frame like a real service.

#include "platform/answer_queue.h"
#include "platform/device_services.h"
#include "platform/game_services.h"
#include "platform/in_app_update.h"
#include "platform/rewarded_video.h"

#include <memory>

namespace platform {

class NullDeviceServices : public DeviceServices {
public:
    std::filesystem::path dataDirectory() const override;
    void setTargetFrameRate(int framesPerSecond) override { frameRate_ = framesPerSecond; }
    int targetFrameRate() const override { return frameRate_; }
    void setVSyncCount(int count) override { vSync_ = count; }
    int vSyncCount() const override { return vSync_; }
    void clearDownloadCache() override;
    bool openUrl(const std::string& url) override;
    void quit() override;
    std::string localDateTime() const override;

private:
    int frameRate_ = kPlatformDefaultFrameRate;
    int vSync_ = 1;
};

class NullGameServices : public GameServices {
public:
    explicit NullGameServices(AnswerQueue& answers) : answers_(answers) {}

    void activate(const ClientConfiguration& configuration) override;
    bool signedIn() const override { return false; }
    engine::Request<Status> signIn(SignInInteractivity interactivity) override;
    void signOut() override {}
    engine::Request<bool> postScore(const std::string& leaderboardId, std::int64_t score) override;
    void showLeaderboards() override;
    engine::Request<bool> incrementAchievement(const std::string& achievementId, int steps) override;
    engine::Request<bool> reportAchievementProgress(const std::string& achievementId,
                                                    double percent) override;
    engine::Request<OpenResult> openSavedGame(const std::string& name, DataSource source,
                                              ConflictResolution rule) override;
    engine::Request<ReadResult> readSavedGame(const SavedGame& game) override;
    engine::Request<CommitResult> commitSavedGame(const SavedGame& game, const SavedGameUpdate& update,
                                                  const Bytes& data) override;

private:
    template <class T> engine::Request<T> answer(T value);
    AnswerQueue& answers_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

class NullRewardedVideo : public RewardedVideo {
public:
    explicit NullRewardedVideo(AnswerQueue& answers) : answers_(answers) {}

    bool supported() const override { return false; }
    bool initialized() const override { return false; }
    void initialize(const std::string& gameId, bool testMode, Listener<AdListener> listener) override;
    void load(const std::string& placementId, Listener<AdListener> listener) override;
    void show(const std::string& placementId, Listener<AdListener> listener) override;
    void hideBanner() override {}

private:
    AnswerQueue& answers_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

class NullInAppUpdate : public InAppUpdate {
public:
    explicit NullInAppUpdate(AnswerQueue& answers) : answers_(answers) {}

    engine::Request<UpdateInfoResult> updateInfo() override;
    UpdateDownload startUpdate(const UpdateInfo& info, const UpdateOptions& options) override;
    engine::Request<> completeUpdate() override;

private:
    AnswerQueue& answers_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace platform
