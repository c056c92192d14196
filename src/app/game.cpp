#include "app/game.h"

#include "app/account_panel.h"
#include "app/leaderboard_panel.h"
#include "app/sign_in_panel.h"
#include "app/video_panel.h"
#include "boot/register.h"
#include "climb/register.h"
#include "curves/register.h"
#include "demo/register.h"
#include "engine/registry.h"
#include "gadgets/register.h"
#include "loading/register.h"
#include "menus/hub_register.h"
#include "menus/register.h"
#include "menus/tutorial_register.h"

namespace app {

namespace {
void registerOverlays(engine::Registry& r) {
    r.add<SignInPanel>("SignInPanel")
        .operation("SignIn", &SignInPanel::SignIn)
        .operation("NotNow", &SignInPanel::NotNow)
        .operation("OtherDevice", &SignInPanel::OtherDevice);
    r.add<AccountPanel>("AccountPanel")
        .field("code", &AccountPanel::code)
        .field("typed", &AccountPanel::typed)
        .field("status", &AccountPanel::status)
        .operation("ShowCode", &AccountPanel::ShowCode)
        .operation("Type", &AccountPanel::Type)
        .operation("Erase", &AccountPanel::Erase)
        .operation("Join", &AccountPanel::Join)
        .operation("Close", &AccountPanel::Close);
    r.add<LeaderboardPanel>("LeaderboardPanel")
        .field("rows", &LeaderboardPanel::rows)
        .operation("Close", &LeaderboardPanel::Close)
        .operation("Watch", &LeaderboardPanel::Watch);
    r.add<VideoPanel>("VideoPanel")
        .field("countdown", &VideoPanel::countdown)
        .field("skip", &VideoPanel::skip)
        .field("close", &VideoPanel::close)
        .operation("Skip", &VideoPanel::Skip)
        .operation("Close", &VideoPanel::Close);
}
} // namespace

void registerAll(engine::Registry& registry, lc::GameContext context) {
    demo::registerBehaviours(registry);
    lc::registerLoading(registry);
    lc::registerHub(registry, context);
    lc::registerStartup(registry, context);
    registerOverlays(registry);
    climb::registerBehaviours(registry);
    gadgets::registerBehaviours(registry);
    curves::registerBehaviours(registry);
    lc::registerMenus(registry, context);
    lc::registerTutorial(registry, context);
}

} // namespace app
