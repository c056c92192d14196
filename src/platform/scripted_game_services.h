#pragma once
// Game services for tests: every call is recorded, and every answer is scripted (status, bytes,
// delay in frames, or none at all).

#include "platform/answer_queue.h"
#include "platform/game_services.h"
#include "platform/scripted_answer.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class ScriptedGameServices : public GameServices {
public:
    enum class Call { SignIn, PostScore, IncrementAchievement, ReportAchievement, Open, Read, Commit };

    struct Record {
        Call call;
        std::string target;      // leaderboard, achievement or slot
        std::int64_t amount = 0; // score or steps
        double percent = 0.0;
        SignInInteractivity interactivity = SignInInteractivity::CanPromptOnce;
        std::optional<std::string> description; // of a commit
        Bytes data;                             // of a commit
    };

    explicit ScriptedGameServices(AnswerQueue& answers) : answers_(answers) {}

    // The answers for one kind of call, in order.
    AnswerScript& script(Call call) { return scripts_[static_cast<int>(call)]; }
    void then(Call call, ScriptedAnswer answer) { script(call).next.push_back(std::move(answer)); }

    // Whether the player is signed in; a successful sign-in answer sets it.
    bool signedInState = false;
    std::optional<ClientConfiguration> activation;
    int leaderboardScreens = 0;
    std::vector<Record> calls;
    int count(Call call) const;

    void activate(const ClientConfiguration& configuration) override { activation = configuration; }
    bool signedIn() const override { return signedInState; }
    engine::Request<Status> signIn(SignInInteractivity interactivity) override;
    void signOut() override { signedInState = false; }
    engine::Request<bool> postScore(const std::string& leaderboardId, std::int64_t score) override;
    void showLeaderboards() override { ++leaderboardScreens; }
    engine::Request<bool> incrementAchievement(const std::string& achievementId, int steps) override;
    engine::Request<bool> reportAchievementProgress(const std::string& achievementId,
                                                    double percent) override;
    engine::Request<OpenResult> openSavedGame(const std::string& name, DataSource source,
                                              ConflictResolution rule) override;
    engine::Request<ReadResult> readSavedGame(const SavedGame& game) override;
    engine::Request<CommitResult> commitSavedGame(const SavedGame& game, const SavedGameUpdate& update,
                                                  const Bytes& data) override;

private:
    // Schedules the next scripted answer of `call`; `deliver` turns it into the request's value.
    template <class T, class F> engine::Request<T> answer(Call call, F deliver);

    AnswerQueue& answers_;
    AnswerScript scripts_[7];
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace platform
