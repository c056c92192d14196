#include "engine/scene.h"

#include "engine/behaviour.h"
#include "engine/effects/world_shift.h"
#include "engine/engine.h"
#include "engine/frame_advanced.h"
#include "engine/physics/physics_world.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)),
      physics_(std::make_unique<PhysicsWorld>(*this, engine.layers())) {
    // Room for the removals and starts a frame of play queues (a coin taken, a gadget's part
    // switched on), so that they grow no list mid-climb.
    constexpr std::size_t kQueueRoom = 32;
    delayed_.reserve(kQueueRoom);
    dueScratch_.reserve(kQueueRoom);
    starts_.reserve(kQueueRoom);
    startScratch_.reserve(kQueueRoom);
}

Scene::~Scene() {
    clear();
}

Entity& Scene::createEntity(std::string name, Entity* parent, bool activate) {
    auto owned = std::make_unique<Entity>(*this, std::move(name));
    Entity& e = *owned;
    e.activeInHierarchy_ = false;
    entities_.push_back(std::move(owned));
    ++objectsMade_;
    if (parent) {
        e.parent_ = parent;
        parent->children_.push_back(&e);
    }
    if (activate) e.refreshActive(parent ? parent->activeInHierarchy_ : true);
    return e;
}

void Scene::activateTree(Entity& root) {
    root.refreshActive(root.parent_ ? root.parent_->activeInHierarchy_ : true);
}

std::vector<Entity*> Scene::roots() const {
    std::vector<Entity*> out;
    for (auto& e : entities_)
        if (e->alive() && !e->parent_) out.push_back(e.get());
    return out;
}

Entity* Scene::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& e : entities_)
        if (e->alive() && !e->parent_ && e->name_ == first) return rest.empty() ? e.get() : e->find(rest);
    return nullptr;
}

void Scene::destroy(Entity& e, double delay) {
    if (!e.alive()) return;
    if (delay > 0.0) {
        delayed_.push_back({Ref<Entity>(e), engine_.time().time() + delay});
        return;
    }
    if (e.parent_) {
        std::erase(e.parent_->children_, &e);
        e.parent_ = nullptr;
    }
    markRemoved(e);
}

void Scene::markRemoved(Entity& e) {
    e.removing_ = true;
    if (e.activeInHierarchy_) e.refreshActive(false);
    for (auto& c : e.components_)
        if (c->alive()) {
            c->removing();
            c->markGone();
        }
    e.markGone();
    anyDead_ = true;
    for (Entity* child : e.children_)
        markRemoved(*child);
}

void Scene::queueComponentRemoval(Component& c) {
    if (!c.alive()) return;
    if (c.isActiveAndEnabled()) c.deactivated();
    c.removing();
    c.markGone();
    deadComponents_.push_back(&c);
    anyDead_ = true;
}

void Scene::shiftOrigin(core::Vec3 shift) {
    physics_->shiftOrigin(shift);
    shiftEffects(*this, shift);
    // By index: a behaviour told of the shift may not add or remove others, but stay safe if it does.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b->isActiveAndEnabled()) b->originShifted(shift);
}

void Scene::adopt(Entity& root) {
    Scene& from = root.scene();
    if (&from == this || root.parent_) return;
    std::vector<Entity*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Entity* c : tree[i]->children_)
            tree.push_back(c);
    bool wasActive = root.activeInHierarchy_;
    if (wasActive) root.refreshActive(false); // leaves the old physics world cleanly
    for (Entity* e : tree) {
        auto it =
            std::find_if(from.entities_.begin(), from.entities_.end(), [e](auto& p) { return p.get() == e; });
        if (it == from.entities_.end()) continue;
        entities_.push_back(std::move(*it));
        from.entities_.erase(it);
        e->scene_ = this;
        for (auto& c : e->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) std::erase(from.behaviours_, b);
            std::erase(from.advanced_, c.get());
            from.physics_->forget(*c);
            componentAdded(*c);
        }
    }
    if (wasActive) root.refreshActive(true);
}

void Scene::componentAdded(Component& c) {
    ++objectsMade_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours_.push_back(b);
    if (dynamic_cast<FrameAdvanced*>(&c)) advanced_.push_back(&c);
    physics_->componentAdded(c);
}

void Scene::queueStart(Behaviour& b) {
    if (b.started_ || b.queuedForStart_) return;
    b.queuedForStart_ = true;
    starts_.push_back(Ref<Behaviour>(b));
}

void Scene::runStarts() {
    // A start may create behaviours that want their own start: run until none is left.
    // The batch is the kept buffer, unless a start runs the starts itself.
    std::vector<Ref<Behaviour>> own;
    std::vector<Ref<Behaviour>>& batch = startScratch_.empty() ? startScratch_ : own;
    while (!starts_.empty()) {
        batch.swap(starts_);
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            b->queuedForStart_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            b->start();
        }
        batch.clear();
    }
}

void Scene::physicsStep(float dt) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if ((b->hooks() & kHookPhysicsStep) && b->started_ && b->isActiveAndEnabled()) b->physicsStep(dt);
    }
}

void Scene::frameStep(float dt) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if ((b->hooks() & kHookFrame) && b->started_ && b->isActiveAndEnabled()) b->frame(dt);
    }
}

void Scene::advanceComponents(const Time& time) {
    const size_t n = advanced_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = advanced_[i];
        if (c->alive() && c->isActiveAndEnabled()) dynamic_cast<FrameAdvanced*>(c)->advance(time);
    }
}

void Scene::advanceSequences(double scaledTime, std::uint64_t frame) {
    sequences_.advance(scaledTime, frame);
}

void Scene::removeDue(double scaledTime) {
    if (delayed_.empty()) return;
    // The kept buffer, unless a removal asks for removals itself.
    std::vector<Delayed> own;
    std::vector<Delayed>& due = dueScratch_.empty() ? dueScratch_ : own;
    due.swap(delayed_);
    for (auto& d : due) {
        if (!d.entity) continue;
        if (d.at <= scaledTime)
            destroy(*d.entity);
        else
            delayed_.push_back(d);
    }
    due.clear();
}

void Scene::flushRemovals() {
    if (!anyDead_) return;
    anyDead_ = false;
    std::erase_if(behaviours_, [](Behaviour* b) { return !b->alive(); });
    std::erase_if(advanced_, [](Component* c) { return !c->alive(); });
    for (Component* c : deadComponents_) {
        physics_->forget(*c);
        auto& list = c->entity().components_;
        std::erase_if(list, [c](auto& p) { return p.get() == c; });
    }
    deadComponents_.clear();
    // Physics objects go first, so no body outlives the world's bookkeeping.
    for (auto& e : entities_)
        if (!e->alive())
            for (auto& c : e->components_)
                physics_->forget(*c);
    std::erase_if(entities_, [](auto& e) { return !e->alive(); });
}

void Scene::clear() {
    unloading_ = true;
    sequences_.clear();
    for (Entity* r : roots())
        destroy(*r);
    flushRemovals();
    delayed_.clear();
    starts_.clear();
    unloading_ = false;
}

} // namespace engine
