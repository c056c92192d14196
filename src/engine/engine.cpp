#include "engine/engine.h"

#include "core/log.h"
#include "engine/loader.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"

#include <cmath>

namespace engine {

Engine::Engine(const Registry& registry, EngineConfig config)
    : registry_(registry), config_(std::move(config)),
      layers_(std::make_unique<LayerMatrix>(LayerMatrix::load(config_.contentDir / "physics.json"))),
      loader_(std::make_unique<Loader>(*this)), random_(config_.seed) {
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    scene_ = std::make_unique<Scene>(*this, "");
}

Engine::~Engine() {
    scene_.reset();
    persistent_.reset();
}

void Engine::openScene(const std::string& asked) {
    const std::string name = loader_->sceneNamed(asked);
    if (beforeSceneOpen) beforeSceneOpen(name);
    auto next = std::make_unique<Scene>(*this, name);
    loader_->loadScene(name, *next);
    scene_.reset();
    scene_ = std::move(next);
}

void Engine::loadScene(const std::string& name) {
    pendingScene_ = name;
    pendingAsync_ = false;
}

Request<> Engine::loadSceneAsync(const std::string& name) {
    pendingScene_ = name;
    pendingAsync_ = true;
    pendingRequest_ = Request<>();
    return pendingRequest_;
}

void Engine::keepAcrossScenes(Entity& e) {
    Entity* root = e.root();
    persistent_->adopt(*root);
}

Entity& Engine::instantiate(const TemplateRef& t, core::Vec3 position, float rotation, Entity* parent) {
    Scene& target = parent ? parent->scene() : *scene_;
    return loader_->instantiate(*t, target, position, rotation, parent);
}

void Engine::physicsStep() {
    time_.inPhysicsStep_ = true;
    for (Scene* s : {persistent_.get(), scene_.get()}) {
        s->runStarts();
        s->physicsStep(Time::kFixedStep);
        s->physics().step(Time::kFixedStep);
        s->physics().deliverEvents();
        s->flushRemovals();
    }
    time_.inPhysicsStep_ = false;
    if (afterPhysicsStep) afterPhysicsStep();
}

void Engine::frame(double dt) {
    if (dt < 0.0) dt = 0.0;
    if (dt > Time::kMaxFrameTime) dt = Time::kMaxFrameTime;
    const double scaled = dt * time_.timeScale_;
    time_.frame_++;
    time_.unscaledDelta_ = static_cast<float>(dt);
    time_.delta_ = static_cast<float>(scaled);
    time_.unscaledTime_ += dt;
    time_.time_ += scaled;
    for (Scene* s : {persistent_.get(), scene_.get()})
        s->sequences().setClock(time_.time_, time_.frame_);

    // Fixed steps of scaled time; the small tolerance keeps 1/60 s frames from drifting a step.
    lastSteps_ = 0;
    time_.lag_ += scaled;
    while (time_.lag_ >= Time::kFixedStep - 1e-9) {
        time_.lag_ -= Time::kFixedStep;
        physicsStep();
        // Past the most a frame runs, the time left over is let go rather than owed for ever.
        if (++lastSteps_ >= Time::kMaxStepsPerFrame)
            time_.lag_ = std::fmod(time_.lag_, double{Time::kFixedStep});
    }

    for (Scene* s : {persistent_.get(), scene_.get()}) {
        s->runStarts();
        s->frameStep(time_.delta_);
        s->advanceComponents(time_);
    }
    for (Scene* s : {persistent_.get(), scene_.get()}) {
        s->advanceSequences(time_.time_, time_.frame_);
        s->removeDue(time_.time_);
        s->flushRemovals();
    }
    input_.keysBefore = input_.keys;
    if (!pendingScene_.empty()) switchScene();
}

void Engine::switchScene() {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    bool async = pendingAsync_;
    Request<> request = pendingRequest_;
    try {
        openScene(name);
    } catch (const std::exception& e) {
        core::log::error(std::string("Could not open scene ") + name + ": " + e.what());
    }
    // The waiter hears the end either way: a loading screen must not stay up over a scene that
    // never comes; the current scene simply goes on.
    if (async) request.complete();
}

} // namespace engine
