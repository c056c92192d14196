/*
 * Plays back scripted answers to game-service requests. Each request method appends a record to
 * `calls`, then goes through `answer`, which takes the next scripted answer for that kind of call
 * and schedules its delivery on the answer queue. At delivery a small lambda turns the scripted
 * status and bytes into the request's result. A script has to be filled before the call it is
 * meant for, because the answer is taken when the call is made.
 */
#include "platform/scripted_game_services.h"

#include <algorithm>

namespace platform {

int ScriptedGameServices::count(Call call) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [call](const Record& r) { return r.call == call; }));
}

template <class T, class F> engine::Request<T> ScriptedGameServices::answer(Call call, F deliver) {
    engine::Request<T> request;
    ScriptedAnswer a = script(call).take();
    // An answer that never comes has still been taken from the script, so the next call of this
    // kind gets the one after it.
    if (a.answers)
        answers_.schedule(
            a.delayFrames, [request, a, deliver] { request.complete(deliver(a)); }, token_);
    return request;
}

engine::Request<Status> ScriptedGameServices::signIn(SignInInteractivity interactivity) {
    calls.push_back({Call::SignIn, {}, 0, 0.0, interactivity, std::nullopt, {}});
    return answer<Status>(Call::SignIn, [this](const ScriptedAnswer& a) {
        // The state changes at delivery, not at the call, so `signedIn()` keeps its old value
        // during the delay. A failed answer leaves an earlier sign-in standing.
        if (a.status == Status::Success) signedInState = true;
        return a.status;
    });
}

engine::Request<bool> ScriptedGameServices::postScore(const std::string& leaderboardId, std::int64_t score) {
    calls.push_back({Call::PostScore, leaderboardId, score, 0.0, {}, std::nullopt, {}});
    return answer<bool>(Call::PostScore, [](const ScriptedAnswer& a) { return a.status == Status::Success; });
}

engine::Request<bool> ScriptedGameServices::incrementAchievement(const std::string& achievementId,
                                                                 int steps) {
    calls.push_back({Call::IncrementAchievement, achievementId, steps, 0.0, {}, std::nullopt, {}});
    return answer<bool>(Call::IncrementAchievement,
                        [](const ScriptedAnswer& a) { return a.status == Status::Success; });
}

engine::Request<bool> ScriptedGameServices::reportAchievementProgress(const std::string& achievementId,
                                                                      double percent) {
    calls.push_back({Call::ReportAchievement, achievementId, 0, percent, {}, std::nullopt, {}});
    return answer<bool>(Call::ReportAchievement,
                        [](const ScriptedAnswer& a) { return a.status == Status::Success; });
}

engine::Request<OpenResult> ScriptedGameServices::openSavedGame(const std::string& name, DataSource,
                                                                ConflictResolution) {
    calls.push_back({Call::Open, name, 0, 0.0, {}, std::nullopt, {}});
    // The name is captured by value, since the caller's string may be gone by the frame in which
    // this runs.
    return answer<OpenResult>(Call::Open, [name](const ScriptedAnswer& a) {
        OpenResult r{a.status, {}};
        if (a.status == Status::Success) {
            r.game.metadata.name = name;
            r.game.revision = "scripted";
        }
        return r;
    });
}

engine::Request<ReadResult> ScriptedGameServices::readSavedGame(const SavedGame& game) {
    calls.push_back({Call::Read, game.metadata.name, 0, 0.0, {}, std::nullopt, {}});
    return answer<ReadResult>(Call::Read, [](const ScriptedAnswer& a) {
        // The bytes go out whatever the status is; an answer built by `with(Status::Success)`
        // gives a successful read that carries none.
        return ReadResult{a.status, a.data};
    });
}

engine::Request<CommitResult> ScriptedGameServices::commitSavedGame(const SavedGame& game,
                                                                    const SavedGameUpdate& update,
                                                                    const Bytes& data) {
    calls.push_back({Call::Commit, game.metadata.name, 0, 0.0, {}, update.description, data});
    return answer<CommitResult>(Call::Commit, [game, update](const ScriptedAnswer& a) {
        CommitResult r{a.status, game};
        // Without a new description the result keeps the one `game` came with. The committed bytes
        // live only in the record: a later read answers from its own script.
        if (update.description) r.game.metadata.description = *update.description;
        return r;
    });
}

} // namespace platform
