#include "menus/endtutorial.h"

#include "climb/ball.h"
#include "climb/playermanager.h"
#include "core/log.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "engine/ui/group.h"

namespace lc {

void Endtutorial::onTriggerEnter(engine::Collider& other) {
    if (!other.entity().getComponent<climb::ball>()) return;
    if (Saver) {
        Saver->tutorial = true;
        Saver->Save();
    } else {
        core::log::error("Endtutorial on " + entity().name() +
                         " has no run keeper; the tutorial is not saved");
    }
    if (canvas) canvas->show();
}

} // namespace lc
