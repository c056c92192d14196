#pragma once
// A group of controls: its opacity multiplies the look of everything below it; when it does not
// block the pointer, nothing below it can be touched; when it is not interactable, nothing below
// it reacts. A screen is shown by opacity 1 with both on and hidden by opacity 0 with both off.

#include "engine/component.h"

namespace engine {

class ControlGroup : public Component {
public:
    float alpha = 1.0f;
    bool blocksPointer = true;
    bool interactable = true;

    void show() { alpha = 1.0f, blocksPointer = true, interactable = true; }
    void hide() { alpha = 0.0f, blocksPointer = false, interactable = false; }
    void setShown(bool on) { on ? show() : hide(); }
};

// What the groups above an entity (and on it) add up to.
struct GroupState {
    float alpha = 1.0f;
    bool blocksPointer = true;
    bool interactable = true;
};
GroupState groupStateOf(const class Entity& e);

} // namespace engine
