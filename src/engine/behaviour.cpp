#include "engine/behaviour.h"

#include "engine/entity.h"
#include "engine/scene.h"

namespace engine {

void Behaviour::startSequence(Sequence seq) {
    Behaviour* self = this;
    scene().sequences().start(std::move(seq), lifetime(), [self] { return self->isActiveAndEnabled(); });
}

void Behaviour::activated() {
    everActive_ = true;
    scene().queueStart(*this);
    onEnable();
}

void Behaviour::deactivated() {
    onDisable();
}

void Behaviour::removing() {
    if (everActive_) onRemove();
}

} // namespace engine
