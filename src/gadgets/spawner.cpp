#include "gadgets/spawner.h"

#include "core/log.h"
#include "engine/engine.h"
#include "gadgets/clone.h"

namespace gadgets {

void Spawner::start() {
    spawn();
}

void Spawner::onRemove() {
    des = true;
}

void Spawner::spawn() {
    if (!tospawn) {
        if (!warned_) core::log::warning("Spawner '" + entity().name() + "': no template to spawn");
        warned_ = true;
        return;
    }
    const engine::Transform& tr = entity().transform();
    const core::Vec2 r = tr.right();
    const float w = tr.lossyScale().x * 0.75f;
    spawned = engine().instantiate(tospawn, tr.position() + core::Vec3{r.x * w, r.y * w, 0.0f});
    if (!alive() || des || !entity().alive()) return;
    spawned->setParent(&entity(), true);
    spawned->addComponent<clone>().Spawner = entity();
}

} // namespace gadgets
