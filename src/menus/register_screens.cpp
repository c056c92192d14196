// The hub's screens by their content names: the shop with its items and previews, and the settings
// panel (made with the game's mixer and device services).

#include "climb/hud.h"
#include "climb/playermanager.h"
#include "engine/registry.h"
#include "gadgets/ballheat.h"
#include "menus/item.h"
#include "menus/register.h"
#include "menus/settings.h"
#include "menus/shop.h"
#include "menus/skinning.h"

namespace lc {

void registerMenus(engine::Registry& r, GameContext context) {
    r.add<Shop>("Shop")
        .field("windowball", &Shop::windowball)
        .field("windowflip", &Shop::windowflip)
        .field("balls", &Shop::balls)
        .field("flips", &Shop::flips)
        .field("count", &Shop::count)
        .field("counttwo", &Shop::counttwo)
        .field("notice", &Shop::notice)
        .field("displayball", &Shop::displayball)
        .field("displayflip", &Shop::displayflip)
        .field("cheer", &Shop::cheer)
        .field("uiflip", &Shop::uiflip)
        .operation("Equipball", &Shop::Equipball)
        .operation("Equipflip", &Shop::Equipflip)
        .operation("Showrevert", &Shop::Showrevert)
        .operation("show", &Shop::show);
    r.add<item>("item")
        .field("buttext", &item::buttext)
        .field("custom", &item::custom)
        .field("buying", &item::buying)
        .field("price", &item::price)
        .field("buy", &item::buy)
        .field("type", &item::type)
        .field("shop", &item::shop)
        .field("name", &item::name)
        .field("id", &item::id)
        .field("buyable", &item::buyable)
        .operation("set", &item::set)
        .operation("change", &item::change);
    r.add<Skinning>("Skinning")
        .field("img", &Skinning::img)
        .field("isball", &Skinning::isball)
        .operation("refresh", &Skinning::refresh);
    r.add<settings>("settings", [context] { return std::make_unique<settings>(context); })
        .field("music", &settings::music)
        .field("sound", &settings::sound)
        .field("light", &settings::light)
        .field("frame", &settings::frame)
        .field("automode", &settings::automode)
        .field("M", &settings::M)
        .field("S", &settings::S)
        .field("L", &settings::L)
        .field("F", &settings::F)
        .field("Autotoggle", &settings::Autotoggle)
        .field("Taptoggle", &settings::Taptoggle)
        .field("Calmtoggle", &settings::Calmtoggle)
        .field("Shapetoggle", &settings::Shapetoggle)
        .field("Buzztoggle", &settings::Buzztoggle)
        .field("ison", &settings::ison)
        .field("imusique", &settings::imusique)
        .field("mutesson", &settings::mutesson)
        .field("sson", &settings::sson)
        .field("mutesmusique", &settings::mutesmusique)
        .field("smusique", &settings::smusique)
        .field("heatauto", &settings::heatauto)
        .field("ingame", &settings::ingame)
        .operation("load", &settings::load)
        .operation("Getting", &settings::Getting)
        .operation("Goback", &settings::Goback)
        .operation("Sound", &settings::Sound)
        .operation("Music", &settings::Music)
        .operation("Light", &settings::Light)
        .operation("muteSound", &settings::muteSound)
        .operation("muteMusic", &settings::muteMusic)
        .operation("Automode", &settings::Automode)
        .operation("Frame", &settings::Frame)
        .operation("Language", &settings::Language)
        .operation("Taphold", &settings::Taphold)
        .operation("Reducedmotion", &settings::Reducedmotion)
        .operation("Rubyshapes", &settings::Rubyshapes)
        .operation("Vibration", &settings::Vibration);
}

} // namespace lc
