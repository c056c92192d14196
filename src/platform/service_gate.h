#pragma once
// What every call of a game-services backend checks before it is served: the services activated
// and usable, the player signed in where the call needs it, saved games enabled where it uses them.

#include "platform/status.h"

#include <optional>
#include <string>

namespace platform {

struct Refusal {
    Status status;
    std::string why;
};

struct ServiceGate {
    bool activated = false;
    bool usable = false;
    bool signedIn = false;
    bool savedGames = false;
    const char* unusableWhy = ""; // what is wrong when the backend is not usable

    // Why a request cannot be served now, if it cannot.
    std::optional<Refusal> refusal(bool needsSignIn, bool needsSavedGames) const;
};

} // namespace platform
