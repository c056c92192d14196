#include "menus/gamemodes.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "loading/loadingscreen.h"
#include "state/savesystem.h"

namespace lc {

void gamemodes::start() {
    canvas = entity().getComponent<engine::ControlGroup>();
    const auto stored = Savesystem::LoadDataplayer();
    if (surv) surv->text = std::to_string(stored ? stored->recordsurvival : 0);
    if (endl) endl->text = std::to_string(stored ? stored->record : 0);
}

void gamemodes::Play(const std::string& level) {
    Loadingscreen::open(engine(), load, level, "gamemodes");
}

void gamemodes::show(bool showing) {
    if (canvas) canvas->setShown(showing);
}

void gamemodes::Goback() {
    show(false);
}

} // namespace lc
