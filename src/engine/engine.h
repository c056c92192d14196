#pragma once
// The engine: time, input, the current scene and the persistent set, scene changes, the frame.
// Game code reaches it through its components; nothing here knows the game.

#include "core/random.h"
#include "engine/input.h"
#include "engine/request.h"
#include "engine/scene.h"
#include "engine/service_locator.h"
#include "engine/time.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Registry;
class Loader;
class LayerMatrix;
struct Template;
using TemplateRef = std::shared_ptr<const Template>;

struct EngineConfig {
    std::filesystem::path contentDir = "content";
    std::uint64_t seed = 1;
};

class Engine {
public:
    Engine(const Registry& registry, EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const Registry& registry() const { return registry_; }
    Loader& loader() { return *loader_; }
    const LayerMatrix& layers() const { return *layers_; }
    core::Random& random() { return random_; }
    Time& time() { return time_; }
    InputState& input() { return input_; }
    const std::filesystem::path& contentDir() const { return config_.contentDir; }
    // Services the application provides to behaviours, by type.
    ServiceLocator& services() { return services_; }

    Scene& scene() { return *scene_; }
    Scene& persistent() { return *persistent_; }

    // Opens a scene file now (before the first frame); throws LoadError on bad content. A name
    // with no exact file opens the scene that differs only in letter case (Loader::sceneNamed).
    void openScene(const std::string& name);
    // Replaces the scene at the end of the current frame.
    void loadScene(const std::string& name);
    // Loads in the background and completes the request once the new scene is running, or once
    // the load has failed (logged; the current scene goes on).
    Request<> loadSceneAsync(const std::string& name);
    // Moves a root entity to the set that survives scene changes.
    void keepAcrossScenes(Entity& root);
    // A pending scene change, if any ("" when none).
    const std::string& pendingScene() const { return pendingScene_; }

    // Clones a template as a root entity (or under parent) at a world position and rotation.
    Entity& instantiate(const TemplateRef& t, core::Vec3 position, float rotation = 0.0f,
                        Entity* parent = nullptr);
    void destroy(Entity& e, double delay = 0.0) { e.scene().destroy(e, delay); }

    // One frame of dt seconds of real time: physics steps, starts, frame steps, sequences,
    // removals, a scene change if one is due. The input state must be set before.
    void frame(double dt);
    // Number of physics steps the last frame ran.
    int lastFrameSteps() const { return lastSteps_; }

    // Called once per physics step after that step's events, for hooks outside behaviours (tests).
    std::function<void()> afterPhysicsStep;
    // Called before a scene file is read, with its name (the run recorder starts a run file there).
    std::function<void(const std::string&)> beforeSceneOpen;

    // The share of particles effects emit, 0 to 1 (fewer for players who want less motion).
    float particleDensity() const { return particleDensity_; }
    // How bright the picture is drawn: 1 as made, below darker, above lighter (0.25 to 2).
    float brightness() const { return brightness_; }
    void setBrightness(float b) { brightness_ = b < 0.25f ? 0.25f : (b > 2.0f ? 2.0f : b); }
    void setParticleDensity(float d) { particleDensity_ = d < 0.0f ? 0.0f : (d > 1.0f ? 1.0f : d); }

private:
    void physicsStep();
    void switchScene();

    const Registry& registry_;
    EngineConfig config_;
    ServiceLocator services_;
    std::unique_ptr<LayerMatrix> layers_;
    std::unique_ptr<Loader> loader_;
    core::Random random_;
    Time time_;
    InputState input_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    bool pendingAsync_ = false;
    Request<> pendingRequest_;
    int lastSteps_ = 0;
    float particleDensity_ = 1.0f;
    float brightness_ = 1.0f;
};

} // namespace engine
