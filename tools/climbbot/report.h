#pragma once
// What the bot's play comes to: the per-seed table printed by climbbot, and the difficulty report
// per stage template (share of entries climbed, mirrored and not, time spent) as markdown.

#include "climbbot/run.h"

#include <map>
#include <string>
#include <vector>

namespace climbbot {

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(std::vector<double> values);

// How many different templates a seed entered in its first `frames` frames of play (over all its
// runs): the variety a player meets early on.
int templatesSeen(const SeedOutcome& seed, long long frames);

// One line a seed (its first run), then the sums and medians.
std::string seedTable(const std::vector<SeedOutcome>& seeds);

// The difficulty report. `command` is the line that made it; `groups` says which groups each
// template stands in (0 for StagesG). The page has a section for the exact bot and one for the bot
// with a player's hands: the one `hands` names is written from `seeds`, the other is kept from the
// `old` page. Each section ends with notes the bot writes from its own tables (nothing by hand, so
// nothing goes stale).
std::string difficultyReport(const std::vector<SeedOutcome>& seeds,
                             const std::map<std::string, std::vector<int>>& groups,
                             const std::string& command, const Reaction& hands = {},
                             const std::string& old = {});

// The page `old` with the section under `heading` (a line "## ..." of the bot's own: a player's
// hands, the exact bot, the timing windows) replaced by `section`, the others kept as they were.
std::string pageWith(const std::string& old, const std::string& heading, const std::string& section);

} // namespace climbbot
