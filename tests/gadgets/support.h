#pragma once
// The gadget tests' fixture: the shared scene fixture with the gadget and curve behaviours, a save
// folder of its own, and a ball as the gadgets know it.

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/registry.h"
#include "scene_test.h"

#include <filesystem>

namespace test {

// Frames are of one physics step each (0.02 s).
class GadgetTest : public SceneTest {
protected:
    GadgetTest();
    ~GadgetTest() override;

    // A ball as the gadgets know it: layer 6, a dynamic body, a 0.25 circle and a `ball` behaviour
    // (switched off: only its mark and its camera link are read), linked to a camera rig of its own.
    engine::Entity& ballAt(core::Vec2 at);

    std::filesystem::path dir_;
};

} // namespace test
