#pragma once
// The prints of the runs a board has kept, and the lookup of a posted run among them: every hold
// is filed under its mark, so the runs that share holds with a posted one are found through an
// index, not by reading the board.

#include "server/db.h"
#include "server/run_print.h"

#include <optional>
#include <string>

namespace server::prints {

// Files the print of the run `accountId` kept on `board` at `postedMs`. Earlier prints stay: a
// run the player has since bettered was downloadable while it was kept.
void keep(Connection& c, const std::string& board, const std::string& accountId, std::int64_t postedMs,
          const RunPrint& print);

// The account (not `accountId`) one of whose kept runs on `board` the posted run copies, if any.
std::optional<std::string> copiedFrom(Connection& c, const std::string& board, const std::string& accountId,
                                      const RunPrint& print);

} // namespace server::prints
