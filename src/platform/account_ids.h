#pragma once
// The identifiers of the game's online account: its leaderboards, achievements, advertising game
// and rewarded placement. The game posts to these; the local services know them by these names.

#include <string_view>

namespace platform::account {

inline constexpr std::string_view kLeaderboardNormal = "lavaclimb.leaderboard.normal";
inline constexpr std::string_view kLeaderboardSurvival = "lavaclimb.leaderboard.survival";

inline constexpr std::string_view kAchievementCoins = "lavaclimb.achievement.coins"; // incremental
inline constexpr int kAchievementCoinsSteps = 10000;
inline constexpr std::string_view kAchievementSpace = "lavaclimb.achievement.space";
inline constexpr std::string_view kAchievementRubyCavern = "lavaclimb.achievement.rubycavern";

inline constexpr std::string_view kAdvertGameId = "5127340";
inline constexpr std::string_view kRewardedPlacement = "Rewarded_Android";

// The cloud slot that mirrors the player file.
inline constexpr std::string_view kPlayerSlot = "savingplayer";

} // namespace platform::account
