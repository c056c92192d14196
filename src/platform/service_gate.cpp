#include "platform/service_gate.h"

namespace platform {

std::optional<Refusal> ServiceGate::refusal(bool needsSignIn, bool needsSavedGames) const {
    if (!activated) return Refusal{Status::InternalError, "the game services were used before activation"};
    if (!usable) return Refusal{Status::InternalError, unusableWhy};
    if (needsSignIn && !signedIn) return Refusal{Status::AuthenticationError, "the player is not signed in"};
    if (needsSavedGames && !savedGames)
        return Refusal{Status::InternalError, "saved games are not enabled in the client configuration"};
    return std::nullopt;
}

} // namespace platform
