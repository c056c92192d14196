#pragma once
// A scene: the entities it owns, its behaviours in creation order, its physics world and its
// timed sequences. Removals are queued and flushed at safe points; passes walk snapshots.

#include "core/vec.h"
#include "engine/entity.h"
#include "engine/sequence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Behaviour;
class PhysicsWorld;
class Time;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }

    // A new entity, active at once unless told to wait (the loader activates a tree when it is whole).
    Entity& createEntity(std::string name, Entity* parent = nullptr, bool activate = true);
    // Activates a tree made with activate = false.
    void activateTree(Entity& root);
    // Removal: at once (gone for every reference now, freed at the end of the pass) or after a
    // delay in seconds of scaled time.
    void destroy(Entity& e, double delay = 0.0);

    std::vector<Entity*> roots() const;
    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
    // "/A/B" or "A/B": a root by name, then a path below it.
    Entity* find(std::string_view path) const;
    template <class T> T* findComponent() const {
        for (auto& e : entities_)
            if (e->alive())
                if (auto* t = e->getComponent<T>()) return t;
        return nullptr;
    }

    PhysicsWorld& physics() { return *physics_; }
    // A menu whose only motion between inputs is ambient may be drawn at a lower rate (the scene
    // file's "calm"); a run never is.
    bool calm() const { return calm_; }
    void setCalm(bool calm) { calm_ = calm; }
    Scheduler& sequences() { return sequences_; }
    // Where the frames of the scene's sequences live.
    SequenceStore& sequenceStore() { return sequenceStore_; }
    size_t behaviourCount() const { return behaviours_.size(); }
    // How many entities and components this scene has been given since it opened: tells a frame
    // that made objects.
    std::uint64_t objectsMade() const { return objectsMade_; }

    // The world shift: the world origin moves to `shift`. Every active root moves by -shift with
    // the physics (bodies keep their velocities and contacts), and the trail points and particles
    // kept in world space move with them.
    void shiftOrigin(core::Vec3 shift);

    // Moves a root entity and its subtree here from another scene.
    void adopt(Entity& root);

    // The engine's passes, in frame order.
    void runStarts();
    void physicsStep(float dt);
    void frameStep(float dt);
    // Engine components that move on by themselves (animators, effects), after the frame steps.
    void advanceComponents(const Time& time);
    void advanceSequences(double scaledTime, std::uint64_t frame);
    void removeDue(double scaledTime);
    void flushRemovals();
    // Removes everything (scene unload).
    void clear();
    // True while clear() removes everything: removals heard then come from the unload.
    bool unloading() const { return unloading_; }

    // Called by entities and components.
    void componentAdded(Component& c);
    void queueStart(Behaviour& b);
    void queueComponentRemoval(Component& c);

private:
    void markRemoved(Entity& e);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Component*> advanced_; // components that are also FrameAdvanced, in creation order
    std::vector<Ref<Behaviour>> starts_;
    std::vector<Ref<Behaviour>> startScratch_; // runStarts's batch, kept between frames
    struct Delayed {
        Ref<Entity> entity;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<Delayed> dueScratch_; // removeDue's working copy, kept between frames
    std::vector<Component*> deadComponents_;
    std::uint64_t objectsMade_ = 0;
    bool anyDead_ = false;
    bool unloading_ = false;
    bool calm_ = false;
    SequenceStore sequenceStore_; // before sequences_, so it outlives the sequences' frames
    Scheduler sequences_;
    std::unique_ptr<PhysicsWorld> physics_;
};

} // namespace engine
