/*
 * Runs a state machine over animation states and writes the playing state's sampled values to
 * entities. advance picks scaled or unscaled frame time for step, which takes at most one
 * transition, moves the state's time and applies its tracks. Parameters set by game code feed both
 * the tests in holds and the rate in playingSpeed. current_ stays -1 until play or current picks a
 * state, so code that indexes states_ with it directly relies on that having happened.
 */
#include "engine/anim/animator.h"

#include "core/log.h"
#include "engine/entity.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"

namespace engine {

void Animator::addState(AnimState state) {
    // Growing the vector can move the states, so pointers from state or current must not be kept
    // across this call. current_ is an index and stays valid.
    states_.push_back(std::move(state));
}

AnimState* Animator::state(std::string_view name) {
    for (AnimState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimState* Animator::current() {
    // The default is resolved on first use, after content has had time to add states. An unknown
    // default name falls back to state 0.
    if (current_ < 0 && !states_.empty()) {
        AnimState* first = defaultState.empty() ? nullptr : state(defaultState);
        current_ = first ? static_cast<int>(first - states_.data()) : 0;
    }
    return current_ < 0 ? nullptr : &states_[static_cast<size_t>(current_)];
}

void Animator::play(std::string_view name, double time) {
    AnimState* s = state(name);
    if (!s) {
        warnOnce("Animator on " + entity().name() + " has no state '" + std::string(name) + "'");
        return;
    }
    current_ = static_cast<int>(s - states_.data());
    // Time is stored in the state itself, so playing the state that is already current restarts
    // it.
    s->time = time;
}

void Animator::addParameter(const std::string& name, AnimParam initial) {
    params_[name] = initial;
}

const AnimParam* Animator::parameter(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::set(const std::string& name, AnimParam v) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        warnOnce("Animator on " + entity().name() + " has no parameter '" + name + "'");
        return;
    }
    // The variant's index is its kind. Refusing a change of kind keeps the typed getters and the
    // comparisons in holds working on the declared type.
    if (it->second.index() != v.index()) {
        warnOnce("Animator parameter '" + name + "' on " + entity().name() + " is of another kind");
        return;
    }
    it->second = v;
}

bool Animator::getBool(const std::string& name) const {
    auto it = params_.find(name);
    auto* v = it == params_.end() ? nullptr : std::get_if<bool>(&it->second);
    return v && *v;
}

int Animator::getInteger(const std::string& name) const {
    auto it = params_.find(name);
    auto* v = it == params_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : 0;
}

float Animator::getFloat(const std::string& name) const {
    auto it = params_.find(name);
    auto* v = it == params_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

void Animator::warnOnce(const std::string& what) const {
    // insert reports true only for a text not seen before, so a problem that recurs each frame is
    // logged once.
    if (warned_.insert(what).second) core::log::warning(what);
}

float Animator::playingSpeed() const {
    if (current_ < 0) return 0.0f;
    const AnimState& s = states_[static_cast<size_t>(current_)];
    if (s.speedParameter.empty()) return s.speed;
    // getFloat gives 0 for a missing or non-float parameter, which makes the state stand still.
    return s.speed * getFloat(s.speedParameter);
}

bool Animator::holds(const AnimTransition& t) const {
    const AnimState& now = states_[static_cast<size_t>(current_)];
    // Without this, a transition from any state would restart its own target on each step while
    // its conditions stay true.
    if (t.to == now.name) return false;
    if (!t.from.empty() && t.from != now.name) return false;
    // A looping state never counts as finished, so an atEnd transition cannot leave it.
    if (t.atEnd && !now.finished(playingSpeed())) return false;
    for (const auto& c : t.when) {
        auto it = params_.find(c.parameter);
        if (it == params_.end()) return false;
        if (auto* f = std::get_if<float>(&it->second)) {
            auto* limit = std::get_if<float>(&c.value);
            // The comparison is strict: a value of 0.5 against a limit of 0.5 does not hold.
            if (!limit || !(*f > *limit)) return false;
        } else if (it->second != c.value) {
            return false;
        }
    }
    return true;
}

void Animator::step(float dt) {
    if (!current()) return;
    for (const AnimTransition& t : transitions)
        if (holds(t)) {
            play(t.to);
            break;
        }
    // Looked up after the transitions, because play may have changed current_. A newly entered
    // state therefore already moves by this step's dt.
    AnimState& s = states_[static_cast<size_t>(current_)];
    s.time += static_cast<double>(playingSpeed()) * dt;
    apply();
}

void Animator::advance(const Time& time) {
    step(unscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
}

void Animator::apply() {
    AnimState* s = current();
    if (!s) return;
    const float t = s->sampleTime();
    for (const AnimTrack& track : s->tracks)
        applyTrack(track, t);
}

void Animator::applyTrack(const AnimTrack& track, float time) {
    Entity* e = entity().find(track.path);
    if (!e) {
        warnOnce("Animator on " + entity().name() + " finds no entity '" + track.path + "'");
        return;
    }
    const AnimValue v = track.sample(time);
    Transform& tf = e->transform();
    auto want = [&](AnimTarget kind) { return track.target == AnimTarget::Auto || track.target == kind; };
    auto* sprite = want(AnimTarget::SpriteRenderer) ? e->getComponent<SpriteRenderer>() : nullptr;
    auto* image = want(AnimTarget::Image) ? e->getComponent<Image>() : nullptr;
    auto* text = want(AnimTarget::Text) ? e->getComponent<Text>() : nullptr;
    // An Image wins over a Text when the entity has both; the cases below try a sprite before
    // either.
    Graphic* graphic = image ? static_cast<Graphic*>(image) : text;
    switch (track.property) {
    case AnimProperty::Position: {
        core::Vec3 p = tf.localPosition();
        // A track with two components leaves the entity's own z alone.
        tf.setLocalPosition({v[0], v[1], track.size >= 3 ? v[2] : p.z});
        break;
    }
    case AnimProperty::Scale: {
        core::Vec3 sc = tf.localScale();
        tf.setLocalScale({v[0], v[1], track.size >= 3 ? v[2] : sc.z});
        break;
    }
    case AnimProperty::Rotation:
        tf.setLocalRotation(v[0]);
        break;
    case AnimProperty::Color: {
        const core::Color c{v[0], v[1], v[2], v[3]};
        if (sprite)
            sprite->color = c;
        else if (graphic)
            graphic->color = c;
        else
            warnOnce("Animator finds nothing to colour on " + e->name());
        break;
    }
    case AnimProperty::Alpha: {
        // A ControlGroup is tried first, so when one is present the fade goes to it and the
        // entity's own picture or text keeps its alpha.
        auto* group = want(AnimTarget::ControlGroup) ? e->getComponent<ControlGroup>() : nullptr;
        if (group)
            group->alpha = v[0];
        else if (sprite)
            sprite->color.a = v[0];
        else if (graphic)
            graphic->color.a = v[0];
        else
            warnOnce("Animator finds nothing to fade on " + e->name());
        break;
    }
    case AnimProperty::Sprite:
        if (sprite)
            sprite->sprite = track.sampleSprite(time);
        else if (image)
            image->sprite = track.sampleSprite(time);
        else
            warnOnce("Animator finds no picture to change on " + e->name());
        break;
    }
}

} // namespace engine
