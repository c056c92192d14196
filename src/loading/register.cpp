#include "loading/register.h"

#include "engine/registry.h"
#include "loading/id.h"
#include "loading/loadingscreen.h"
#include "loading/scenelink.h"

namespace lc {

void registerLoading(engine::Registry& r) {
    r.add<Loadingscreen>("Loadingscreen")
        .field("screens", &Loadingscreen::screens)
        .field("level", &Loadingscreen::level)
        .field("anim", &Loadingscreen::anim)
        .field("im", &Loadingscreen::im);
    r.add<id>("id").field("levelname", &id::levelname);
    r.add<scenelink>("scenelink")
        .field("load", &scenelink::load)
        .field("level", &scenelink::level)
        .operation("Open", &scenelink::Open);
}

} // namespace lc
