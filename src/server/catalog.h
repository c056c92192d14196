#pragma once
// The boards and achievements the game posts to, under the game's own identifiers.

#include "platform/account_ids.h"

#include <array>
#include <string_view>

namespace server::catalog {

inline constexpr std::array<std::string_view, 2> kBoards = {platform::account::kLeaderboardNormal,
                                                            platform::account::kLeaderboardSurvival};

struct Achievement {
    std::string_view id;
    int totalSteps; // 0: unlocked by progress alone, not by steps
};
inline constexpr std::array<Achievement, 3> kAchievements = {{
    {platform::account::kAchievementCoins, platform::account::kAchievementCoinsSteps},
    {platform::account::kAchievementSpace, 0},
    {platform::account::kAchievementRubyCavern, 0},
}};

inline bool isBoard(std::string_view id) {
    for (auto b : kBoards)
        if (b == id) return true;
    return false;
}

inline const Achievement* achievement(std::string_view id) {
    for (const auto& a : kAchievements)
        if (a.id == id) return &a;
    return nullptr;
}

} // namespace server::catalog
