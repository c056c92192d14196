#pragma once
// The physics world of one scene: a Box2D world behind the engine's own components. Game code never
// touches Box2D. Contact callbacks only record; the events are delivered after the step. Its work
// is split by job: the world, its sync, write-back, step and shift here; building bodies, fixtures
// and joints (fixture_building.cpp); trigger matching (trigger_matching.cpp); contact events and
// their delivery (event_delivery.cpp).

#include "core/vec.h"
#include "engine/object.h"
#include "engine/physics/collision.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Scene;
class Component;
class Collider;
class RigidBody;
class HingeJoint;
class LayerMatrix;

class PhysicsWorld {
public:
    PhysicsWorld(Scene& scene, const LayerMatrix& layers);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    core::Vec2 gravity() const;
    void setGravity(core::Vec2 g);
    const LayerMatrix& layers() const { return layers_; }

    // Syncs moved entities to their bodies, advances the world by dt, writes poses back and
    // records this step's trigger and contact events.
    void step(float dt);
    // Delivers the recorded events to the behaviours of both sides, then forgets them.
    void deliverEvents();

    // Moves every active root entity by -shift and the simulation with it, keeping velocities
    // and contacts: the world origin moves to `shift`.
    void shiftOrigin(core::Vec3 shift);

    // Colliders whose shapes contain a world point (solid and trigger), in creation order.
    std::vector<Collider*> overlapPoint(core::Vec2 point) const;
    size_t bodyCount() const;

    // Called by the scene and by the physics components.
    void componentAdded(Component& c);
    void forget(Component& c);
    b2World& world() { return *world_; }
    b2Body* bodyFor(RigidBody& rb);
    void buildCollider(Collider& c);
    void destroyFixtures(Collider& c);
    b2Body* groundBody();
    // Something a step's sync looks at has changed (a pose, a shape, a mass, a joint): the next
    // step looks over every component again instead of trusting that nothing has.
    void needSync() { syncNeeded_ = true; }

private:
    struct Recorder;
    struct Goodbye;
    struct Filter;
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    struct Event {
        Kind kind;
        Collider* a;
        Collider* b;
        std::shared_ptr<Lifetime> la, lb;
        ContactPoints points; // normals from a toward b
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct ContactPair {
        Collider* a;
        Collider* b;
        int touching = 0;
        std::uint64_t enteredStep = 0;
        std::uint64_t stayStep = 0;
    };
    struct TriggerPair {
        Collider* a;
        Collider* b;
        PairKey key;
        bool operator<(const TriggerPair& o) const { return key < o.key; }
        bool operator==(const TriggerPair& o) const { return key == o.key; }
    };

    void syncBefore();
    void writeBack();
    void findTriggers();
    void roomForPairs();
    void recordStays();
    void contactBegan(Collider* a, Collider* b, ContactPoints pts);
    void contactEnded(Collider* a, Collider* b);
    void deliver(const Event& e, bool sideA);
    void buildJoint(HingeJoint& j);
    void updateMass(RigidBody& rb);

    Scene& scene_;
    const LayerMatrix& layers_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Goodbye> goodbye_;
    std::unique_ptr<Filter> filter_;
    b2Body* ground_ = nullptr;
    std::vector<RigidBody*> bodies_;
    // writeBack's order, deepest in the hierarchy first, then in the order bodies came; kept to
    // spare an allocation each step.
    struct Written {
        int depth;
        std::uint64_t joined;
        RigidBody* body;
    };
    std::vector<Written> writeOrder_;
    std::vector<Collider*> colliders_;
    std::vector<HingeJoint*> joints_;
    std::vector<Event> events_;
    // The touching pairs by key, sorted: a flat list keeps its room, so a contact beginning in play
    // asks the heap for nothing.
    using Contacts = std::vector<std::pair<PairKey, ContactPair>>;
    Contacts contacts_;
    Contacts::iterator findContact(const PairKey& key);
    ContactPair& contactAt(const PairKey& key);
    std::vector<TriggerPair> triggers_;
    // Working buffers of trigger matching and event ordering, kept from step to step so that a
    // step allocates nothing once the world has settled into its usual numbers.
    struct Scratch {
        std::vector<Collider*> sources;
        std::vector<b2Fixture*> found;
        std::vector<TriggerPair> now, gone, fresh;
        std::vector<Event> stepEvents, ordered, delivering;
    };
    Scratch scratch_;
    std::uint64_t stepCount_ = 0;
    size_t stayListeners_ = 0; // behaviours ever added that hear stays (never decreases)
    // Whether the sync before a step has anything to do: raised with every flag it reads, kept up
    // while work waits on a component coming back (a collider or body whose entity is inactive).
    bool syncNeeded_ = true;
    std::uint64_t bodiesJoined_ = 0; // bodies ever taken in, numbering them in bodies_'s order
};

} // namespace engine
