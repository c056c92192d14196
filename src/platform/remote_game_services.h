#pragma once
// The game services of an online server (the game-services API over HTTP). Every call returns at
// once; answers arrive at the start of a later frame. Writes (scores, achievement steps, saved
// games) go through an outbox in the data directory, so what is done offline reaches the server
// once, later. The device's account key, the outbox, the last saved game seen and the local bests
// live in a folder of the data directory that belongs to this one server.

#include "platform/answer_queue.h"
#include "platform/game_services.h"
#include "platform/http_transport.h"
#include "platform/leaderboard_screen.h"
#include "platform/outbox.h"
#include "platform/score_runs.h"
#include "platform/score_verdicts.h"
#include "platform/service_client.h"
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

struct RemoteGameServicesConfig {
    std::string serverUrl;          // as normalServerUrl() gives it
    std::filesystem::path folder;   // this server's folder in the data directory (onlineFolder())
    SignInPrompt* prompt = nullptr; // unset: the prompt is declined
    LeaderboardScreen* leaderboardScreen = nullptr; // unset: the leaderboards go to the log
    std::map<std::string, std::string> leaderboardTitles;
    std::map<std::string, int> achievementSteps;
    std::string playerName = "Player";        // the name a new account takes
    std::unique_ptr<HttpTransport> transport; // unset: makeHttpTransport()
    std::chrono::milliseconds timeout{8000};  // per try
    // Pause before the outbox tries again after the server could not be reached, doubling up to
    // the longest.
    std::chrono::milliseconds retryPause{2000};
    std::chrono::milliseconds longestRetryPause{60000};
    std::function<std::chrono::milliseconds()> playClock;
    ServiceClient::Clock clock;
};

// The game's own leaderboards and achievements.
RemoteGameServicesConfig withGameAccount(RemoteGameServicesConfig config);

// The folder of one server in a data directory: "<data>/online/<host>_<port>".
std::filesystem::path onlineFolder(const std::filesystem::path& dataDirectory, const std::string& serverUrl);

class RemoteGameServices : public GameServices, public ScoreVerdicts {
public:
    RemoteGameServices(AnswerQueue& answers, RemoteGameServicesConfig config);
    ~RemoteGameServices() override;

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

    // Another device joins this account: a short-lived code to type there. None when the server
    // cannot be reached or this device has no account yet.
    engine::Request<std::optional<std::string>> pairingCode();
    // Joins the account whose device showed `code`, in place of this device's own account (whose
    // key is kept beside it, never deleted). Signs in on success.
    engine::Request<Status> claimPairingCode(const std::string& code);

    // The run kept with a player's best on a board (its file's text), to watch; none when the
    // server has none or cannot be reached.
    engine::Request<std::optional<std::string>> fetchRun(const std::string& leaderboardId,
                                                         const std::string& accountId);
    // The runs posted with scores (the boards count a score only with its run); unset: none.
    void setScoreRuns(ScoreRuns* runs) { scoreRuns_ = runs; }

    // Why the server refused the last score posted (its own words), until a later one is taken.
    std::string lastRefusal() const override { return lastRefusal_; }
    int refusals() const override { return refusals_; }

    const std::optional<OnlineAccount>& account() const { return client_.account(); }
    const Outbox& outbox() const { return outbox_; }
    // The local best of each leaderboard, what the board shows offline.
    const std::map<std::string, std::int64_t>& localBests() const { return bests_; }

private:
    struct Written {
        enum Kind { Taken, Queued, Conflict, Refused } kind;
        ApiAnswer answer;
        std::string key; // the outbox item's
    };
    using WrittenDone = std::function<void(const Written&)>;
    // Why a request cannot be served now, if it cannot.
    std::optional<Refusal> refusal(bool needsSignIn, bool needsSavedGames) const;
    template <class F> void later(F answer);
    void keepPolling();
    void poll();

    // Accounts.
    void loadDeviceState();
    void saveDeviceState();
    void finishSignIn(engine::Request<Status> request, bool yes);
    void checkAccount(engine::Request<Status> request);
    void makeAccount(engine::Request<Status> request);
    bool keepAccount(const nlohmann::json& body, std::string& why);

    // The outbox.
    void write(OutboxItem item, WrittenDone done);
    void flush();
    void flushed(const OutboxItem& item, const ApiAnswer& answer);
    void rememberSlot(const nlohmann::json& slot, const std::string& data);

    // Saved games.
    std::filesystem::path cacheFile(const std::string& slot) const;
    std::optional<nlohmann::json> cachedSlot(const std::string& slot) const;
    void answerOpen(engine::Request<OpenResult> request, const std::string& name,
                    std::optional<nlohmann::json> slot);
    std::chrono::milliseconds playNow() const;

    void showListings(std::vector<LeaderboardListing> listings);
    void keepBest(const std::string& board, std::int64_t score);
    void noteScoreAnswer(const OutboxItem& item, const ApiAnswer& answer);

    AnswerQueue& answers_;
    RemoteGameServicesConfig config_;
    ServiceClient client_;
    Outbox outbox_;
    ClientConfiguration configuration_;
    bool activated_ = false;
    bool usable_ = false;
    bool signedIn_ = false;
    bool linked_ = false;   // signed in on this device and not signed out since
    bool prompted_ = false; // the prompt has been shown on this device
    bool polling_ = false;
    std::map<std::string, std::int64_t> bests_;
    // The outbox item on its way and who waits for which item's answer.
    std::string sending_;
    std::map<std::string, WrittenDone> waiters_;
    std::chrono::steady_clock::time_point nextFlush_{};
    std::chrono::milliseconds pause_{0}; // 0 while the server answers
    std::chrono::milliseconds countedUntil_{0};
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    ScoreRuns* scoreRuns_ = nullptr;
    // The boards' last refusals of this device's scores, by board, and the latest of them (kept in
    // the device's state, at most kMaxRefusal bytes each).
    static constexpr std::size_t kMaxRefusal = 300;
    std::map<std::string, std::string> refused_;
    std::string lastRefusal_;
    int refusals_ = 0;
};

} // namespace platform
