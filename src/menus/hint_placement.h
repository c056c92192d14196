#pragma once
// Where a tutorial hint shows: at the foot of the screen, unless that would cover a gadget the hint
// explains while the ball is at it; then at the top, under the counters. It moves only when it would
// cover one, so it does not jump about while the camera follows the ball; covering one of its
// gadgets the ball is not at (the one to reach next, after the ball fell back from it), it moves
// only where it covers none.

#include "engine/object.h"

#include <vector>

namespace engine {
class Engine;
class Entity;
struct Rect;
} // namespace engine

namespace lc {

// The canvas rectangle a gadget takes on the screen (a box of kGadgetReach world units about it).
bool gadgetRect(engine::Engine& engine, const engine::Entity& hint, const engine::Entity& gadget,
                engine::Rect& out);
// Moves the hint display to the other end of the screen when it covers one of the gadgets that lie
// within kGadgetNear of the ball, or another of them and the other end covers none.
void keepClearOf(engine::Engine& engine, engine::Entity& hint,
                 const std::vector<engine::Ref<engine::Entity>>& gadgets, const engine::Entity* ball);

constexpr float kGadgetReach = 1.0f;    // world units about a gadget's centre that the hint keeps clear
constexpr float kGadgetNear = 3.5f;     // a gadget this close to the ball is the one being learnt
constexpr float kHintFromFoot = 250.0f; // the hint's centre above the foot of the screen, canvas units
constexpr float kHintFromTop = 420.0f;  // and below the top, clear of the counters

} // namespace lc
