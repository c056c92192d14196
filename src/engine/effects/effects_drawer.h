#pragma once
// Draws trails and particle effects as part of the scene's drawing pass.

namespace engine {
class SceneDrawer;
// Adds the trail and particle drawers to a scene drawer.
void addEffectDrawers(SceneDrawer& drawer);
} // namespace engine
