#include "menus/hub_register.h"

#include "climb/hud.h"
#include "climb/playermanager.h"
#include "engine/registry.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "menus/credits.h"
#include "menus/gamemodes.h"
#include "menus/mainmenu.h"
#include "menus/newsdestroyer.h"
#include "menus/quit.h"
#include "menus/replayer.h"

namespace lc {

void registerHub(engine::Registry& r, GameContext context) {
    r.add<Mainmenu>("Mainmenu", [context] { return std::make_unique<Mainmenu>(context); })
        .field("load", &Mainmenu::load)
        .field("Quick", &Mainmenu::Quick)
        .field("credit", &Mainmenu::credit)
        .field("coiner", &Mainmenu::coiner)
        .field("recorder", &Mainmenu::recorder)
        .field("flip", &Mainmenu::flip)
        .field("windows", &Mainmenu::windows)
        .field("Saver", &Mainmenu::Saver)
        .field("intr", &Mainmenu::intr)
        .field("intrcam", &Mainmenu::intrcam)
        .field("account", &Mainmenu::account)
        .operation("Play", &Mainmenu::Play)
        .operation("Tutorial", &Mainmenu::Tutorial)
        .operation("More", &Mainmenu::More)
        .operation("Leader", &Mainmenu::Leader)
        .operation("Connect", &Mainmenu::Connect)
        .operation("Auth", &Mainmenu::Auth)
        .operation("Animskip", &Mainmenu::Animskip)
        .operation("show", &Mainmenu::show)
        .operation("refreshflipui", &Mainmenu::refreshflipui);
    r.add<gamemodes>("gamemodes")
        .field("load", &gamemodes::load)
        .field("surv", &gamemodes::surv)
        .field("endl", &gamemodes::endl)
        .operation("Play", &gamemodes::Play)
        .operation("show", &gamemodes::show)
        .operation("Goback", &gamemodes::Goback);
    r.add<credits>("credits", [context] {
         return std::make_unique<credits>(context);
     }).operation("OpenURL", &credits::OpenURL);
    r.add<Newsdestroyer>("Newsdestroyer").operation("destroy", &Newsdestroyer::destroy);
    r.add<quit>("quit", [context] { return std::make_unique<quit>(context); }).operation("Quit", &quit::Quit);
    r.add<Replayer>("Replayer").operation("Watch", &Replayer::Watch);
}

} // namespace lc
