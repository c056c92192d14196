#pragma once
// credits: the links of the credits window. Only http and https addresses go to the browser; any
// other address in the window's content is refused and logged.

#include "engine/behaviour.h"
#include "state/game_context.h"

#include <string>

namespace lc {

class credits : public engine::Behaviour {
public:
    explicit credits(GameContext context) : context_(context) {}

    void OpenURL(const std::string& url);

private:
    GameContext context_;
};

} // namespace lc
