#pragma once
// panellink: a hub control's way to a panel that lives in the hub scene by path, such as the shop
// and the settings: it calls the panel behaviour's show(true), found by type name at the press.
// A panel that is not in the scene is a warning, and the press does nothing else.

#include "engine/behaviour.h"

#include <string>

namespace lc {

class panellink : public engine::Behaviour {
public:
    // Template settings.
    std::string path;      // the panel's entity, e.g. "/Canvas/Shop"
    std::string behaviour; // its behaviour's type name, e.g. "Shop"

    // Shows the panel; false when it is absent.
    bool Open();
    void Show() { Open(); }
};

} // namespace lc
