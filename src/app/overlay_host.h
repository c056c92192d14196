#pragma once
// Opens the platform's overlays (sign-in prompt, leaderboards, rewarded video) from their templates
// into the set that survives scene changes, on top of whatever scene is playing.

#include <string>

namespace engine {
class Engine;
class Entity;
} // namespace engine

namespace app {

class OverlayHost {
public:
    void attach(engine::Engine& engine) { engine_ = &engine; }
    // The clone of content/templates/<name>.json, or null (logged) before an engine is attached.
    engine::Entity* open(const std::string& templateName);

private:
    engine::Engine* engine_ = nullptr;
};

} // namespace app
