#pragma once
// The game services of a desktop with no network, backed by a cloud directory (LocalCloud). What
// belongs to the install (whether this device is signed in, whether it has prompted) lives in a
// small file of the data directory; what belongs to the account lives in the cloud directory.

#include "platform/answer_queue.h"
#include "platform/game_services.h"
#include "platform/leaderboard_screen.h"
#include "platform/local_cloud.h"
#include "platform/service_gate.h"
#include "platform/sign_in_prompt.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct LocalGameServicesConfig {
    std::filesystem::path cloudDirectory;
    // The install's sign-in state, in the data directory.
    std::filesystem::path deviceFile;
    // Who answers the sign-in prompt and shows the leaderboards; unset: the prompt is declined,
    // the leaderboards go to the log. Both must outlive the services.
    SignInPrompt* prompt = nullptr;
    LeaderboardScreen* leaderboardScreen = nullptr;
    // Frames between a call and its answer (at least 1).
    int answerDelayFrames = 1;
    // Leaderboard titles and the steps of stepped achievements, by id.
    std::map<std::string, std::string> leaderboardTitles;
    std::map<std::string, int> achievementSteps;
    // Clocks: play time (a steady clock) and the wall clock for modification times, in ms.
    std::function<std::chrono::milliseconds()> playClock;
    std::function<std::int64_t()> wallClockMs;
};

// The game's own leaderboards and achievements (account_ids.h), with their titles and steps.
LocalGameServicesConfig withGameAccount(LocalGameServicesConfig config);

// The cloud directory that goes with a data directory: beside it, never inside it
// (".../LavaClimb/" gives ".../LavaClimb-cloud").
std::filesystem::path defaultCloudDirectory(const std::filesystem::path& dataDirectory);

class LocalGameServices : public GameServices {
public:
    LocalGameServices(AnswerQueue& answers, LocalGameServicesConfig config);

    void activate(const ClientConfiguration& configuration) override;
    bool signedIn() const override { return signedIn_; }
    engine::Request<Status> signIn(SignInInteractivity interactivity) override;
    void signOut() override;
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

    // False when the cloud directory could not be written: the game plays signed out.
    bool usable() const { return usable_; }
    const LocalCloud& cloud() const { return cloud_; }

private:
    struct DeviceState {
        bool linked = false;   // the player said "Sign in" on this install and has not signed out
        bool prompted = false; // the prompt has been shown on this install
    };
    void loadDeviceState();
    void saveDeviceState();
    // Why a request cannot be served now, if it cannot.
    std::optional<Refusal> refusal(bool needsSignIn, bool needsSavedGames) const;
    void finishSignIn(engine::Request<Status> request, bool linked);
    std::chrono::milliseconds now() const;
    template <class F> void later(F answer);

    AnswerQueue& answers_;
    LocalGameServicesConfig config_;
    LocalCloud cloud_;
    ClientConfiguration client_;
    DeviceState device_;
    bool activated_ = false;
    bool usable_ = false;
    bool signedIn_ = false;
    // Play time on this device not yet added to a committed version.
    std::chrono::milliseconds countedUntil_{0};
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace platform
