#pragma once
// The UI controls. Each lives on an entity with a UiRect under a Canvas. Image and Text are what
// the pointer hits (when they are pointer targets); the pointer's press goes to the nearest
// reacting control on the hit entity or above it.

#include "core/color.h"
#include "engine/component.h"
#include "engine/operation_call.h"
#include "engine/resources.h"

#include <string>
#include <vector>

namespace engine {

// Something the pointer can hit.
class Graphic : public Component {
public:
    core::Color color{1, 1, 1, 1};
    bool pointerTarget = true;
};

class Image : public Graphic {
public:
    SpriteHandle sprite; // null draws a plain rectangle of the colour
    // Corner size in the picture's pixels kept unstretched (drawn that many canvas units), so a
    // rounded panel keeps round corners at any size; 0 stretches the whole picture.
    float slice = 0.0f;
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
public:
    Text() { pointerTarget = false; }
    std::string text;
    float fontSize = 48.0f; // canvas units
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

// A control that reacts to the pointer.
class Reactor : public Component {
public:
    bool interactable = true;
    bool cancel = false; // Escape (the pad's B) presses it: a screen's Back or Close
    virtual void pointerDown(core::Vec2 /*canvasPoint*/) {}
    virtual void pointerUp(core::Vec2 /*canvasPoint*/) {}
    virtual void drag(core::Vec2 /*canvasPoint*/) {}
    // Down and up on the same control.
    virtual void click(core::Vec2 /*canvasPoint*/) {}
    // Whether it reacts only while interactable (touch reports do too: a hidden screen is inert).
    bool reacts() const;
};

// Touch down and up reports on a control.
class TouchReport : public Reactor {
public:
    OperationCalls onDown;
    OperationCalls onUp;
    void pointerDown(core::Vec2) override { invokeAll(onDown); }
    void pointerUp(core::Vec2) override { invokeAll(onUp); }
};

class Button : public Reactor {
public:
    OperationCalls onClick;
    int clicks() const { return clicks_; }
    void click(core::Vec2) override;

private:
    int clicks_ = 0;
};

class Slider : public Reactor {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    core::Color fillColor{1.0f, 0.7f, 0.0f, 1.0f};
    OperationCalls onValueChanged;

    float value() const { return value_; }
    // Sets the value (clamped, rounded when whole) and calls the bindings if it changed.
    void setValue(float v);
    // Sets the value without calling anyone (loading saved settings).
    void setValueQuietly(float v);
    float normalized() const;

    void pointerDown(core::Vec2 p) override { drag(p); }
    void drag(core::Vec2 p) override;

private:
    float clampValue(float v) const;
    float value_ = 0.0f;
};

class Toggle : public Reactor {
public:
    OperationCalls onValueChanged;
    bool isOn() const { return on_; }
    void setIsOn(bool on);
    void setIsOnQuietly(bool on) { on_ = on; }
    void click(core::Vec2) override { setIsOn(!on_); }

private:
    bool on_ = false;
};

// A choice among options: a press opens the list below the control, a press on an option picks it.
class Dropdown : public Reactor {
public:
    std::vector<std::string> options;
    OperationCalls onValueChanged;

    int value() const { return value_; }
    void setValue(int v);
    void setValueQuietly(int v);
    bool isOpen() const { return open_; }
    void setOpen(bool o) { open_ = o; }
    const std::string& caption() const;

    void click(core::Vec2 p) override;

private:
    int value_ = 0;
    bool open_ = false;
};

} // namespace engine
