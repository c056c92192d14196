#include "climb/cheer.h"

#include "engine/engine.h"
#include "engine/entity.h"
#include "state/comforts.h"

namespace climb {

void Cheer::start() {
    if (banner && cheers == 0) banner->setActive(false);
}

void Cheer::Celebrate() {
    if (once && cheers > 0) return;
    ++cheers;
    const auto* comforts = engine().services().find<lc::Comforts>();
    const bool gentle = comforts && comforts->reducedMotion;
    if (banner) banner->setActive(true);
    if (anim) anim->play(gentle ? kGentle : kLively);
    if (burst) {
        if (at) burst->entity().transform().setPosition(at->transform().position());
        burst->play();
    }
    if (sound) sound->play();
    if (banner) startSequence(hideLater(cheers));
}

engine::Sequence Cheer::hideLater(int which) {
    co_await engine::wait(hold);
    // A later cheer keeps the banner up for its own while.
    if (which == cheers && banner) banner->setActive(false);
}

} // namespace climb
