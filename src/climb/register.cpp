#include "climb/register.h"

#include "climb/background.h"
#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/cheer.h"
#include "climb/coin.h"
#include "climb/hud.h"
#include "climb/lava.h"
#include "climb/lavagoal.h"
#include "climb/manager.h"
#include "climb/playermanager.h"
#include "climb/resurrect.h"
#include "climb/ruby.h"
#include "climb/screens.h"
#include "climb/stage.h"
#include "engine/registry.h"

namespace climb {

void registerBehaviours(engine::Registry& r) {
    r.add<Manager>("Manager")
        .field("Stages1", &Manager::Stages1)
        .field("Stages2", &Manager::Stages2)
        .field("Stages3", &Manager::Stages3)
        .field("Stages4", &Manager::Stages4)
        .field("Stages5", &Manager::Stages5)
        .field("StagesG", &Manager::StagesG)
        .field("goals", &Manager::goals)
        .field("ball", &Manager::ball)
        .field("scalex", &Manager::scalex)
        .field("pass", &Manager::pass)
        .field("delay", &Manager::delay)
        .field("Trash", &Manager::Trash);
    r.add<stage>("stage").field("goal", &stage::goal).field("xd", &stage::xd).field("xdend", &stage::xdend);
    r.add<Goal>("Goal");

    r.add<ball>("ball")
        .field("Camera", &ball::Camera)
        .field("ballheat", &ball::ballheat)
        .field("gameover", &ball::gameover)
        .field("coincounter", &ball::coincounter)
        .field("pausebutt", &ball::pausebutt)
        .field("resu", &ball::resu)
        .field("plusrub", &ball::plusrub)
        .field("dejarub", &ball::dejarub)
        .field("Saver", &ball::Saver)
        .field("explosion", &ball::explosion)
        .field("scores", &ball::scores)
        .field("recordcheer", &ball::recordcheer)
        .operation("equipskin", &ball::equipskin)
        .operation("coinplus", &ball::coinplus)
        .operation("Death", &ball::Death)
        .operation("Upmeter", &ball::Upmeter);
    r.add<Deathtrigger>("Deathtrigger");
    r.add<anticheat>("anticheat");

    r.add<Playermanager>("Playermanager")
        .field("Volcano", &Playermanager::Volcano)
        .field("survivalmode", &Playermanager::survivalmode)
        .field("lava", &Playermanager::lava)
        .field("tutorial", &Playermanager::tutorial)
        .operation("load", &Playermanager::load)
        .operation("Save", &Playermanager::Save)
        .operation("Score", &Playermanager::Score);

    r.add<Cameracode>("Cameracode")
        .field("dad", &Cameracode::dad)
        .field("self", &Cameracode::self)
        .field("decalcam", &Cameracode::decalcam)
        .field("decalcam2", &Cameracode::decalcam2)
        .field("basesizecam", &Cameracode::basesizecam)
        .field("sizecam", &Cameracode::sizecam)
        .field("sizecam2", &Cameracode::sizecam2);
    r.add<Culling>("Culling");

    r.add<Lava>("Lava")
        .field("Cams", &Lava::Cams)
        .field("Ball", &Lava::Ball)
        .field("Speed", &Lava::Speed, engine::Span<float>{0.1f, 1000.0f}) // divides the catch-up
        .field("volcan", &Lava::volcan)
        .field("left", &Lava::left)
        .field("vertical", &Lava::vertical)
        .field("right", &Lava::right)
        .field("Centre", &Lava::Centre)
        .field("decal", &Lava::decal)
        .field("survival", &Lava::survival)
        .field("Saver", &Lava::Saver)
        .operation("Replace", &Lava::Replace);
    r.add<Background>("Background")
        .field("mainCamera", &Background::mainCamera)
        .field("up", &Background::up)
        .field("horizontal", &Background::horizontal)
        .field("down", &Background::down)
        .field("left", &Background::left)
        .field("vertical", &Background::vertical)
        .field("right", &Background::right)
        .field("Centre", &Background::Centre)
        .field("decal", &Background::decal)
        .operation("Replace", &Background::Replace);
    r.add<Lavascript>("Lavascript");
    r.add<Spawnlava>("Spawnlava")
        .field("lavapre", &Spawnlava::lavapre)
        .field("goaling", &Spawnlava::goaling)
        .field("ball", &Spawnlava::ball)
        .field("cam", &Spawnlava::cam);
    r.add<lavafaille>("lavafaille")
        .field("todestroy", &lavafaille::todestroy)
        .operation("special", &lavafaille::special);

    r.add<Counter>("Counter")
        .field("global", &Counter::global)
        .field("numbercoin", &Counter::numbercoin)
        .operation("Refresh", &Counter::Refresh)
        .operation("Refreshglob", &Counter::Refreshglob);
    r.add<counterrecord>("counterrecord")
        .field("global", &counterrecord::global)
        .field("Ball", &counterrecord::Ball)
        .operation("Refreshglob", &counterrecord::Refreshglob);
    r.add<scoresdisplay>("scoresdisplay")
        .field("Newrecord", &scoresdisplay::Newrecord)
        .field("current", &scoresdisplay::current)
        .field("best", &scoresdisplay::best);
    r.add<Pause>("Pause")
        .field("id", &Pause::id)
        .field("load", &Pause::load)
        .field("Saver", &Pause::Saver)
        .operation("Getting", &Pause::Getting)
        .operation("Resuming", &Pause::Resuming)
        .operation("Replaying", &Pause::Replaying)
        .operation("Settings", &Pause::Settings)
        .operation("Leaving", &Pause::Leaving);
    r.add<gameover>("gameover")
        .field("load", &gameover::load)
        .field("notice", &gameover::notice)
        .operation("Replaying", &gameover::Replaying)
        .operation("Leaving", &gameover::Leaving);

    r.add<resurrect>("resurrect")
        .field("payment", &resurrect::payment)
        .field("myPlacementId", &resurrect::myPlacementId)
        .field("gameover", &resurrect::gameover)
        .field("uiprice", &resurrect::uiprice)
        .field("Saver", &resurrect::Saver)
        .field("count", &resurrect::count)
        .field("record", &resurrect::record)
        .field("current", &resurrect::current)
        .field("ball", &resurrect::ball)
        .field("campub", &resurrect::campub)
        .field("notenough", &resurrect::notenough)
        .field("Newrecord", &resurrect::Newrecord)
        .field("prop", &resurrect::prop)
        .field("lava", &resurrect::lava)
        .field("mana", &resurrect::mana)
        .field("cheer", &resurrect::cheer)
        .operation("resu", &resurrect::resu)
        .operation("Pay", &resurrect::Pay)
        .operation("LoadRewardedAd", &resurrect::LoadRewardedAd)
        .operation("Skip", &resurrect::Skip);

    r.add<Cheer>("Cheer")
        .field("banner", &Cheer::banner)
        .field("anim", &Cheer::anim)
        .field("burst", &Cheer::burst)
        .field("at", &Cheer::at)
        .field("sound", &Cheer::sound)
        .field("hold", &Cheer::hold)
        .field("once", &Cheer::once)
        .operation("Celebrate", &Cheer::Celebrate);
    r.add<Coin>("Coin");
    r.add<Ruby>("Ruby")
        .field("colori", &Ruby::colori)
        .field("ind", &Ruby::ind)
        .field("hasard", &Ruby::hasard)
        .field("rend", &Ruby::rend)
        .field("light", &Ruby::light)
        .operation("Setcolor", &Ruby::Setcolor);
}

} // namespace climb
