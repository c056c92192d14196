#include "engine/entity.h"

#include "engine/behaviour.h"
#include "engine/scene.h"

#include <algorithm>

namespace engine {

Scene& Component::scene() const {
    return entity_->scene();
}
Engine& Component::engine() const {
    return entity_->scene().engine();
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    bool wasActive = isActiveAndEnabled();
    enabled_ = on;
    bool isActive = isActiveAndEnabled();
    if (isActive && !wasActive) activated();
    if (!isActive && wasActive) deactivated();
}

Entity::Entity(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

Entity::~Entity() = default;

void Entity::setLayer(int layer) {
    if (layer < 0 || layer > 31 || layer == layer_) return;
    layer_ = layer;
    notifyTransform(); // colliders refresh their filters with the pose
}

void Entity::setActive(bool on) {
    if (on == activeSelf_) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Entity::refreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && !removing_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        for (auto& c : components_) {
            if (!c->alive() || !c->enabled_) continue;
            if (now)
                c->activated();
            else
                c->deactivated();
        }
    }
    for (Entity* child : children_)
        child->refreshActive(activeInHierarchy_);
}

void Entity::setParent(Entity* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    core::Vec3 pos = transform_.position();
    float rot = transform_.rotation();
    core::Vec3 scale = transform_.lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        core::Vec3 ps = parent_ ? parent_->transform_.lossyScale() : core::Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_.scale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        transform_.setRotation(rot);
        transform_.setPosition(pos);
    }
    transformChanged();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Entity* Entity::root() {
    Entity* e = this;
    while (e->parent_)
        e = e->parent_;
    return e;
}

Entity* Entity::find(std::string_view path) {
    Entity* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent_;
            continue;
        }
        Entity* next = nullptr;
        for (Entity* c : at->children_)
            if (c->alive() && c->name_ == part) {
                next = c;
                break;
            }
        at = next;
    }
    return at;
}

bool Entity::isDescendantOf(const Entity& other) const {
    for (const Entity* e = parent_; e; e = e->parent_)
        if (e == &other) return true;
    return false;
}

Component& Entity::attach(std::unique_ptr<Component> c) {
    c->entity_ = this;
    hookMask_ |= c->hooks();
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->componentAdded(ref);
    if (ref.isActiveAndEnabled()) ref.activated();
    return ref;
}

void Entity::removeComponent(Component& c) {
    scene_->queueComponentRemoval(c);
}

void Entity::transformChanged() {
    notifyTransform();
}

void Entity::notifyTransform() {
    for (auto& c : components_)
        if (c->alive()) c->transformChanged();
    for (Entity* child : children_)
        child->notifyTransform();
}

} // namespace engine
