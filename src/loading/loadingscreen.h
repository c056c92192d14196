#pragma once
// Loadingscreen: covers the screen, opens the scene named `level` in the background, and removes
// itself 1 s after the new scene is there. Every scene change that is not immediate goes through it.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"
#include "engine/resources.h"

#include <string>
#include <vector>

namespace lc {

class Loadingscreen : public engine::Behaviour {
public:
    // Template settings.
    std::vector<engine::SpriteHandle> screens; // background pictures; the first three are used
    std::string level = "Accueil";             // the scene to open; set right after cloning
    engine::Ref<engine::Entity> anim;          // carries the "UIload" animation
    engine::Ref<engine::Entity> im;            // carries the image that shows the background

    // Seconds between the clone and the start of loading, and between the new scene and removal.
    static constexpr double kDelay = 0.35;
    static constexpr double kLinger = 1.0;

    void start() override;

    // What a caller wants when it has no loading screen to clone: only the error, or the scene opened
    // at once (the boot and the run's end screens, so the player is never left on a dead screen).
    enum class WithoutScreen { Log, OpenDirectly };

    // How every caller opens a scene through it: clones `load` at the origin and sets its `level` in
    // the same frame. Null (logged by the caller's name) when there is no template, or the template
    // carries no Loadingscreen at its root.
    static Loadingscreen* open(engine::Engine& engine, const engine::TemplateRef& load,
                               const std::string& level, const std::string& caller,
                               WithoutScreen without = WithoutScreen::Log);

private:
    engine::Sequence loading();
};

} // namespace lc
