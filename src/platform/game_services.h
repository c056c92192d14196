#pragma once
// The game-services client: the player's account, sign-in, leaderboards, achievements and the
// saved-game slot that mirrors the player file. Every answer arrives on the main thread at the
// start of a later frame, after the asking call has returned.

#include "engine/request.h"
#include "platform/status.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// The client configuration, built once at boot.
struct ClientConfiguration {
    bool savedGames = false;   // the saved-game slots are used
    bool requestEmail = false; // the player's e-mail address is asked for at sign-in
};

// How far a sign-in may go to get the player signed in.
enum class SignInInteractivity {
    CanPromptOnce,   // silently, or with the sign-in prompt if it has never been shown on this device
    CanPromptAlways, // silently, or with the sign-in prompt
};

// Where an opening reads the slot from. The game only ever asks for the cache first.
enum class DataSource { ReadCacheOrNetwork };
// How an opening settles versions of a slot written from different devices at once.
enum class ConflictResolution { UseLongestPlaytime };

struct SavedGameMetadata {
    std::string name;
    std::string description;
    std::int64_t modifiedUnixMs = 0;       // 0 for a slot never written
    std::chrono::milliseconds playTime{0}; // total play time that this version reports
};

// An opened slot. The revision is the client's own: which version of the slot was opened.
struct SavedGame {
    SavedGameMetadata metadata;
    std::string revision;
};

struct OpenResult {
    Status status = Status::InternalError;
    SavedGame game;
};
struct ReadResult {
    Status status = Status::InternalError;
    std::optional<Bytes> data; // none when the slot holds nothing
};
struct CommitResult {
    Status status = Status::InternalError;
    SavedGame game;
};

// The metadata a commit changes; a field left empty keeps its old value.
struct SavedGameUpdate {
    std::optional<std::string> description;
    std::optional<std::chrono::milliseconds> playTime;
};

class GameServices {
public:
    virtual ~GameServices() = default;

    // Initialises the client with its configuration and makes it the active client.
    virtual void activate(const ClientConfiguration& configuration) = 0;

    virtual bool signedIn() const = 0;
    virtual engine::Request<Status> signIn(SignInInteractivity interactivity) = 0;
    virtual void signOut() = 0;

    // Posts a score; the answer says whether the leaderboard took it.
    virtual engine::Request<bool> postScore(const std::string& leaderboardId, std::int64_t score) = 0;
    // Shows the screen that lists every leaderboard.
    virtual void showLeaderboards() = 0;

    // Advances an incremental achievement by a number of steps.
    virtual engine::Request<bool> incrementAchievement(const std::string& achievementId, int steps) = 0;
    // Reports progress in percent (100 unlocks it).
    virtual engine::Request<bool> reportAchievementProgress(const std::string& achievementId,
                                                            double percent) = 0;

    // Opens the slot `name`. Versions in conflict are settled by `rule` before the answer.
    virtual engine::Request<OpenResult> openSavedGame(const std::string& name, DataSource source,
                                                      ConflictResolution rule) = 0;
    virtual engine::Request<ReadResult> readSavedGame(const SavedGame& game) = 0;
    virtual engine::Request<CommitResult>
    commitSavedGame(const SavedGame& game, const SavedGameUpdate& update, const Bytes& data) = 0;
};

} // namespace platform
