#include "boot/register.h"

#include "boot/download.h"
#include "boot/start.h"
#include "engine/registry.h"

namespace lc {

void registerStartup(engine::Registry& r, GameContext context) {
    r.add<START>("START", [context] { return std::make_unique<START>(context); })
        .field("load", &START::load)
        .field("barre", &START::barre)
        .field("gameId", &START::gameId)
        .field("testMode", &START::testMode);
    r.add<Download>("Download", [context] { return std::make_unique<Download>(context); })
        .field("slid", &Download::slid)
        .field("t", &Download::t)
        .operation("stat", &Download::stat)
        .operation("OpenURL", &Download::OpenURL);
}

} // namespace lc
