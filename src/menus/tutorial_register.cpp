#include "menus/tutorial_register.h"

#include "climb/lava.h"
#include "climb/playermanager.h"
#include "engine/anim/animator.h"
#include "engine/registry.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "menus/endtutorial.h"
#include "menus/rubycavern.h"
#include "menus/rubymanager.h"
#include "menus/tutoaimant.h"
#include "menus/tutoflip.h"
#include "menus/tutopropulseur.h"
#include "menus/tutorial.h"

namespace lc {

namespace {
template <class Zone> void hintZone(engine::Registry& r, const char* name) {
    r.add<Zone>(name).field("ui", &Zone::ui).field("anim", &Zone::anim).field("gadgets", &Zone::gadgets);
}
} // namespace

void registerTutorial(engine::Registry& r, GameContext context) {
    hintZone<Tutoflip>(r, "Tutoflip");
    hintZone<Tutoaimant>(r, "Tutoaimant");
    hintZone<Tutopropulseur>(r, "Tutopropulseur");
    r.add<Endtutorial>("Endtutorial")
        .field("Saver", &Endtutorial::Saver)
        .field("canvas", &Endtutorial::canvas);
    r.add<tutorial>("tutorial").field("load", &tutorial::load).operation("realplay", &tutorial::realplay);
    r.add<RubyCavern>("RubyCavern", [context] { return std::make_unique<RubyCavern>(context); })
        .field("load", &RubyCavern::load)
        .field("windows", &RubyCavern::windows)
        .field("Leave", &RubyCavern::Leave)
        .field("Saver", &RubyCavern::Saver)
        .field("Pause", &RubyCavern::Pause)
        .field("lav", static_cast<engine::Ref<climb::Lava> RubyCavern::*>(&RubyCavern::lav))
        .operation("Mainmenu", &RubyCavern::Mainmenu);
    r.add<rubymanager>("rubymanager")
        .field("Places", &rubymanager::Places)
        .field("ruby", &rubymanager::ruby)
        .field("load", &rubymanager::load)
        .field("Playbutt", &rubymanager::Playbutt)
        .field("help", &rubymanager::help)
        .field("shelf", &rubymanager::shelf)
        .operation("Play", &rubymanager::Play)
        .operation("show", &rubymanager::show);
}

} // namespace lc
