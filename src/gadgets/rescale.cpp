#include "gadgets/rescale.h"

#include "engine/entity.h"

namespace gadgets {

void Rescale::start() {
    engine::Transform& tr = entity().transform();
    const core::Vec3 local = tr.localScale();
    tr.setLocalScale({tr.lossyScale().x, local.y, local.z});
}

} // namespace gadgets
