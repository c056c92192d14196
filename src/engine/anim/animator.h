#pragma once
// Plays named animation states on an entity and the entities below it. One state plays at a
// time; game code picks it directly (play), or through parameters that transitions test
// (SetBool "shooting" = true moves to the state that shows the shot). Each frame the playing
// state's time moves on by its speed times the frame time (scaled time, or unscaled for UI that
// must move while the game is paused) and its tracks are written to their targets.

#include "engine/anim/anim_state.h"
#include "engine/component.h"
#include "engine/frame_advanced.h"
#include "engine/object.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Entity;

using AnimParam = std::variant<bool, int, float>;

// A move to another state when every condition holds (bool and int parameters compare equal;
// a float parameter holds when it is above the value), or when a state that does not loop ends.
struct AnimTransition {
    struct Condition {
        std::string parameter;
        AnimParam value;
    };
    std::string from; // "" moves from any state
    std::string to;
    std::vector<Condition> when;
    bool atEnd = false; // also needs the from state to have played to its end
};

class Animator : public Component, public FrameAdvanced {
public:
    bool unscaledTime = false;               // UI that moves while the game is paused
    std::vector<AnimTransition> transitions; // tested in order; the first that holds is taken
    std::string defaultState;                // played first ("" = the first state)

    // States.
    void addState(AnimState state);
    AnimState* state(std::string_view name);
    const std::vector<AnimState>& states() const { return states_; }
    // The state playing now (null before the first advance of an animator without states).
    AnimState* current();
    // Plays a state from a time in seconds; an unknown name is a warning and changes nothing.
    void play(std::string_view name, double time = 0.0);

    // Parameters, declared by content with their kind and first value. Setting one that does not
    // exist or has another kind is a warning (once per name) and changes nothing; reading one gives
    // false, 0 or 0.0.
    void addParameter(const std::string& name, AnimParam initial);
    bool hasParameter(std::string_view name) const { return parameter(name) != nullptr; }
    const AnimParam* parameter(std::string_view name) const;
    void setBool(const std::string& name, bool v) { set(name, v); }
    void setInteger(const std::string& name, int v) { set(name, v); }
    void setFloat(const std::string& name, float v) { set(name, v); }
    bool getBool(const std::string& name) const;
    int getInteger(const std::string& name) const;
    float getFloat(const std::string& name) const;

    // Takes a due transition, moves the playing state on by dt seconds and writes its pose.
    void step(float dt);
    // Writes the playing state's tracks at its current time to their targets.
    void apply();
    // The speed the playing state moves at: its own times its speed parameter.
    float playingSpeed() const;

    void advance(const Time& time) override;

private:
    void set(const std::string& name, AnimParam v);
    void warnOnce(const std::string& what) const;
    bool holds(const AnimTransition& t) const;
    void applyTrack(const AnimTrack& track, float time);

    std::vector<AnimState> states_;
    int current_ = -1;
    std::map<std::string, AnimParam, std::less<>> params_;
    mutable std::set<std::string> warned_;
};

} // namespace engine
