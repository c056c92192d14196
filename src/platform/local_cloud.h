#pragma once
// The cloud directory of the local game services: one account shared by every data directory that
// points at it, so two of them act as two devices. This class only reads and writes the files;
// LocalGameServices answers the game from it.
//
//   account.json              the player's name and e-mail address
//   leaderboards.json         { id: best score }
//   achievements.json         { id: { "steps": n, "unlocked": bool } }
//   saves/<slot>/<n>.bin      the bytes of version n of a slot
//   saves/<slot>/<n>.json     its metadata; a version exists once this file does

#include "platform/game_services.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A slot name that stays inside the cloud directory: 1 to 100 of A-Z a-z 0-9 . _ - and not
// starting with a dot.
bool isValidSlotName(std::string_view name);

struct CloudVersion {
    int number = 0;
    SavedGameMetadata metadata;
};

class LocalCloud {
public:
    explicit LocalCloud(std::filesystem::path directory) : dir_(std::move(directory)) {}

    const std::filesystem::path& directory() const { return dir_; }

    // Creates the directory and its account if needed and proves it can be written. On failure
    // returns false and says why.
    bool prepare(bool withEmail, std::string& why);
    std::string playerName() const;

    // The versions of a slot present now, oldest first; more than one means a conflict.
    std::vector<CloudVersion> versions(std::string_view slot) const;
    // Keeps the version with the longest play time (the newest on a tie), removes the others.
    std::optional<CloudVersion> settleByPlayTime(std::string_view slot);
    std::optional<Bytes> readVersion(std::string_view slot, int number) const;
    // Writes a new version made from `base` (0 for none); `base` is removed once it is replaced.
    // A version written from an older base than the newest stays beside it: a conflict.
    std::optional<CloudVersion> writeVersion(std::string_view slot, int base,
                                             const SavedGameMetadata& metadata, const Bytes& data,
                                             std::string& why);

    // Keeps the higher of the stored best and `score`.
    bool postScore(std::string_view leaderboard, std::int64_t score, std::string& why);
    std::map<std::string, std::int64_t> bestScores() const;

    struct Achievement {
        int steps = 0;
        bool unlocked = false;
    };
    // Adds steps, unlocking it once `totalSteps` are reached (0 for an achievement without steps).
    bool incrementAchievement(std::string_view id, int steps, int totalSteps, std::string& why);
    // Sets progress in percent: 100 unlocks; on a stepped achievement it sets the steps.
    bool reportAchievementProgress(std::string_view id, double percent, int totalSteps, std::string& why);
    std::map<std::string, Achievement> achievements() const;

private:
    std::filesystem::path slotDir(std::string_view slot) const { return dir_ / "saves" / std::string(slot); }
    bool updateAchievement(std::string_view id, std::string& why,
                           const std::function<void(Achievement&)>& change);

    std::filesystem::path dir_;
};

} // namespace platform
