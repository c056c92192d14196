#pragma once
// Where a stage can be entered, and which climb proof starts from which entry.
//
// A stage of entry code 1 catches the ball on one thruster at its base, in the middle; a stage of
// entry code 2 has three wide catchers side by side. Each entry has its own proof file under
// proofs/: "<template>.txt" starts on the middle catcher, "<template>@left.txt" and
// "<template>@right.txt" on the side catchers. Entries are named in the template's own space: the
// left proof replayed mirrored starts on the catcher that mirroring puts on the right.

#include "contentcheck/chain_rule.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace contentcheck {

struct Entry {
    std::string name; // "centre", "left", "right"
    float x = 0.0f;   // the catcher's x in the unmirrored template
};

// The entries of a stage with this entry code; empty for a code no stage layout defines.
const std::vector<Entry>& entriesOf(int xd);
// The entry of that name among a code's entries, or nothing.
std::optional<Entry> entryNamed(int xd, const std::string& name);

// How far from the middle a stage of this exit code may let the ball out at the top (1: through the
// middle, 2: anywhere across), so that the next stage's entry catches it; 0 for an unknown code.
float exitHalfWidth(int xdend);

// A proof's file name (relative to proofs/, without ".txt") split into template and entry.
struct ProofName {
    std::string stage; // "stages/s03"
    std::string entry; // "centre" when the name carries none
};
ProofName parseProofName(const std::string& name);
// The inverse: "stages/s03" + "left" gives "stages/s03@left", the centre gives "stages/s03".
std::string proofNameOf(const std::string& stage, const std::string& entry);

// One message per stage entry without a proof, per proof of an entry or template that does not
// exist, and per entry proven twice. `proofs` are proof names as above.
std::vector<std::string> proofProblems(const std::map<std::string, StageCodes>& codes,
                                       const std::vector<std::string>& proofs);

} // namespace contentcheck
