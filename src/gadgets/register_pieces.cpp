#include "gadgets/register_pieces.h"

#include "engine/anim/animator.h"
#include "engine/audio/clip_field.h"
#include "engine/fields.h"
#include "engine/registry.h"
#include "gadgets/baril.h"
#include "gadgets/bottle.h"
#include "gadgets/bounce.h"
#include "gadgets/box.h"
#include "gadgets/boxdecaler.h"
#include "gadgets/clone.h"
#include "gadgets/door.h"
#include "gadgets/key.h"
#include "gadgets/randomdestro.h"
#include "gadgets/randomost.h"
#include "gadgets/rescale.h"
#include "gadgets/reverse.h"
#include "gadgets/spawner.h"
#include "gadgets/trash.h"

#include <string>
#include <vector>

namespace gadgets {

void registerPieces(engine::Registry& r) {
    r.add<baril>("baril").field("exp", &baril::exp).field("boom", &baril::boom);
    r.add<box>("box");
    r.add<Bottle>("Bottle").field("water", &Bottle::water);

    r.add<bounce>("bounce")
        .field("force", &bounce::force)
        .field("boing", &bounce::boing)
        .field("bong", &bounce::bong)
        .field("up", &bounce::up);
    r.add<boxdecaler>("boxdecaler").field("decaler", &boxdecaler::decaler).field("sizer", &boxdecaler::sizer);
    r.add<Reverse>("Reverse").field("up", &Reverse::up);
    r.add<key>("key").field("porte", &key::porte);
    r.add<Door>("Door")
        .field("s", &Door::s)
        .field("d", &Door::d)
        .field("bordl", &Door::bordl)
        .field("bordr", &Door::bordr)
        .operation("open", &Door::open);
    r.add<trash>("trash");
    r.add<Spawner>("Spawner")
        .field("tospawn", &Spawner::tospawn)
        .operation("spawn", &Spawner::spawn)
        .needs([](const Spawner& sp) {
            return sp.tospawn ? std::vector<std::string>{}
                              : std::vector<std::string>{
                                    "Spawner: the field 'tospawn' names no template (it spawns nothing)"};
        });
    r.add<clone>("clone").field("Spawner", &clone::Spawner);

    r.add<randomost>("randomost")
        .field("allclip", &randomost::allclip)
        .field("backs", &randomost::backs)
        .field("space", &randomost::space);
    r.add<Randomdestro>("Randomdestro")
        .field("invert", &Randomdestro::invert)
        .field("maxrand", &Randomdestro::maxrand);
    r.add<Rescale>("Rescale");
}

} // namespace gadgets
