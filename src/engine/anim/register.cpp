/*
 * Turns JSON content into Animator parameters, states and transitions, and registers the readers
 * for them. Each stage checks names against what earlier stages stored in the Animator: states
 * look up parameters, and transitions look up both. Within a state, readState calls readTrack for
 * each track, which calls readKey for each key. Bad content ends in ctx.fail, and the code after
 * such a call relies on it throwing. The scoped LoadContext::At objects follow the nesting of the
 * element being read.
 */
#include "engine/anim/register.h"

#include "engine/anim/animator.h"
#include "engine/registry.h"

#include <algorithm>

// Content form (object keys are read in name order, so parameters and the default state are known
// when states and transitions are read):
//   {"type": "Animator", "unscaledTime": false, "default": "Idle",
//    "parameters": {"shooting": false, "Select": 0, "speedy": 1.0},
//    "states": [{"name": "Idle", "loop": true, "speed": 1, "speedParameter": "speedy",
//                "tracks": [{"path": "Icon", "property": "scale", "curve": "smooth",
//                            "keys": [[0, [1, 1]], [0.14, [0.85, 0.85]]]}]}],
//    "transitions": [{"from": "Idle", "to": "Shoot", "when": {"shooting": true}},
//                    {"from": "Shoot", "to": "Idle", "atEnd": true}]}

namespace engine {

namespace {

AnimParam readParam(const nlohmann::json& j, LoadContext& ctx) {
    // The spelling in JSON decides the kind: 1 declares an int and 1.0 a float. This matters
    // later, because Animator::set refuses a value of another kind and a speedParameter must name
    // a float.
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) {
        int v = 0;
        FieldIO<int>::read(j, v, ctx);
        return v;
    }
    if (j.is_number_float()) {
        float v = 0.0f;
        FieldIO<float>::read(j, v, ctx);
        return v;
    }
    ctx.fail("a parameter is true/false, a whole number or a number with a point, got " + engine::brief(j));
    return false; // not reached: fail throws
}

template <class E>
E readChoice(const nlohmann::json& j, LoadContext& ctx, std::initializer_list<std::pair<const char*, E>> c) {
    // The match is exact, including case. Names are collected while searching, so when nothing
    // matches the message already lists all the choices.
    std::string s;
    FieldIO<std::string>::read(j, s, ctx);
    std::string names;
    for (auto& [name, value] : c) {
        if (s == name) return value;
        names += names.empty() ? "" : ", ";
        names += std::string("\"") + name + "\"";
    }
    ctx.fail("expected one of " + names + ", got " + engine::brief(j));
    return c.begin()->second; // not reached: fail throws
}

// Rejecting unknown keys makes a misspelt optional key an error; otherwise the field would quietly
// keep its default. The object check also lets callers use key lookups on j afterwards.
void onlyKeys(const nlohmann::json& j, LoadContext& ctx, std::initializer_list<const char*> keys,
              const char* what) {
    if (!j.is_object()) ctx.fail(std::string("expected an object for ") + what);
    for (const auto& item : j.items()) {
        const std::string& k = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* n) { return k == n; })) {
            LoadContext::At at(ctx, k);
            ctx.fail("unknown key '" + k + "' of " + what);
        }
    }
}

void readKey(const nlohmann::json& j, AnimTrack& track, Keyframe& key, LoadContext& ctx) {
    // The shape is checked first because j[0] and j[1] below need both elements to exist.
    if (!j.is_array() || j.size() != 2) ctx.fail("a key is [time, value]");
    {
        // The inner braces end this path entry before the one for the value begins, so the two do
        // not nest.
        LoadContext::At at(ctx, "0");
        FieldIO<float>::read(j[0], key.time, ctx);
    }
    LoadContext::At at(ctx, "1");
    const nlohmann::json& v = j[1];
    // The property decides the form of the value, so readTrack must have set it before any key is
    // read.
    switch (track.property) {
    case AnimProperty::Rotation:
    case AnimProperty::Alpha:
        FieldIO<float>::read(v, key.value[0], ctx);
        track.size = 1;
        break;
    case AnimProperty::Position:
    case AnimProperty::Scale: {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) ctx.fail("expected [x, y] or [x, y, z]");
        std::vector<float> xs;
        FieldIO<std::vector<float>>::read(v, xs, ctx);
        // The size check above limits this copy to three floats.
        std::copy(xs.begin(), xs.end(), key.value.begin());
        // The smallest count among the keys wins for the whole track. After [1, 2, 3] and then [4,
        // 5], size is at most 2, so Animator::applyTrack keeps the entity's own z throughout.
        track.size = std::min(track.size, static_cast<int>(xs.size()));
        break;
    }
    case AnimProperty::Color: {
        core::Color c;
        FieldIO<core::Color>::read(v, c, ctx);
        key.value = {c.r, c.g, c.b, c.a};
        track.size = 4;
        break;
    }
    case AnimProperty::Sprite:
        FieldIO<SpriteHandle>::read(v, key.sprite, ctx);
        // Sprite keys carry a handle and no numbers, hence a size of 0.
        track.size = 0;
        break;
    }
}

AnimTrack readTrack(const nlohmann::json& j, LoadContext& ctx) {
    onlyKeys(j, ctx, {"path", "property", "component", "curve", "keys"}, "a track");
    AnimTrack t;
    if (auto it = j.find("path"); it != j.end()) {
        LoadContext::At at(ctx, "path");
        FieldIO<std::string>::read(*it, t.path, ctx);
    }
    // On a const JSON object, operator[] needs the key to exist, so its presence is tested before
    // the read below.
    if (!j.contains("property")) ctx.fail("a track names its \"property\"");
    {
        LoadContext::At at(ctx, "property");
        t.property = readChoice<AnimProperty>(j["property"], ctx,
                                              {{"position", AnimProperty::Position},
                                               {"scale", AnimProperty::Scale},
                                               {"rotation", AnimProperty::Rotation},
                                               {"color", AnimProperty::Color},
                                               {"alpha", AnimProperty::Alpha},
                                               {"sprite", AnimProperty::Sprite}});
    }
    if (auto it = j.find("component"); it != j.end()) {
        LoadContext::At at(ctx, "component");
        t.target = readChoice<AnimTarget>(*it, ctx,
                                          {{"SpriteRenderer", AnimTarget::SpriteRenderer},
                                           {"Image", AnimTarget::Image},
                                           {"Text", AnimTarget::Text},
                                           {"ControlGroup", AnimTarget::ControlGroup}});
    }
    if (auto it = j.find("curve"); it != j.end()) {
        LoadContext::At at(ctx, "curve");
        t.curve = readChoice<AnimCurve>(
            *it, ctx,
            {{"linear", AnimCurve::Linear}, {"smooth", AnimCurve::Smooth}, {"step", AnimCurve::Step}});
    }
    // Opened before the lookup, so a missing or empty list is also reported under "keys".
    LoadContext::At at(ctx, "keys");
    auto it = j.find("keys");
    if (it == j.end() || !it->is_array() || it->empty())
        ctx.fail("a track needs a list of [time, value] keys");
    for (size_t i = 0; i < it->size(); ++i) {
        LoadContext::At k(ctx, std::to_string(i));
        Keyframe key;
        readKey((*it)[i], t, key, ctx);
        // Equal times are accepted: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 fails on the third key.
        if (!t.keys.empty() && key.time < t.keys.back().time) ctx.fail("keys go in order of time");
        t.keys.push_back(std::move(key));
    }
    return t;
}

// Builds one state without adding it to the animator, which is passed only to look up parameters;
// the caller checks for a duplicate name first.
AnimState readState(const nlohmann::json& j, const Animator& a, LoadContext& ctx) {
    onlyKeys(j, ctx, {"name", "loop", "speed", "speedParameter", "time", "tracks"}, "a state");
    AnimState s;
    if (!j.contains("name")) ctx.fail("a state has a \"name\"");
    // Keys left out keep the defaults of AnimState. onlyKeys has already refused anything this
    // chain does not handle.
    for (auto& [k, v] : j.items()) {
        LoadContext::At at(ctx, k);
        if (k == "name")
            FieldIO<std::string>::read(v, s.name, ctx);
        else if (k == "loop")
            FieldIO<bool>::read(v, s.loop, ctx);
        else if (k == "speed")
            FieldIO<float>::read(v, s.speed, ctx);
        else if (k == "time")
            FieldIO<double>::read(v, s.time, ctx);
        else if (k == "speedParameter") {
            FieldIO<std::string>::read(v, s.speedParameter, ctx);
            const AnimParam* p = a.parameter(s.speedParameter);
            // Checked at load because getFloat would return 0 for a missing or differently typed
            // parameter, and the state would never move.
            if (!p || !std::holds_alternative<float>(*p))
                ctx.fail("no float parameter '" + s.speedParameter + "'");
        } else if (k == "tracks") {
            if (!v.is_array()) ctx.fail("expected a list of tracks");
            for (size_t i = 0; i < v.size(); ++i) {
                LoadContext::At t(ctx, std::to_string(i));
                s.tracks.push_back(readTrack(v[i], ctx));
            }
        }
    }
    return s;
}

AnimTransition readTransition(const nlohmann::json& j, Animator& a, LoadContext& ctx) {
    onlyKeys(j, ctx, {"from", "to", "when", "atEnd"}, "a transition");
    AnimTransition t;
    // Reads a state name and requires that state to exist already; at run time Animator::play
    // would only warn and stay where it is. The key must be present in j, which both callers test
    // first.
    auto stateName = [&](const char* key, std::string& out) {
        LoadContext::At at(ctx, key);
        FieldIO<std::string>::read(j[key], out, ctx);
        if (!a.state(out)) ctx.fail("no state '" + out + "'");
    };
    if (!j.contains("to")) ctx.fail("a transition names the state it goes \"to\"");
    stateName("to", t.to);
    // Without this key from stays empty, which holds treats as any state.
    if (j.contains("from")) stateName("from", t.from);
    if (auto it = j.find("atEnd"); it != j.end()) {
        LoadContext::At at(ctx, "atEnd");
        FieldIO<bool>::read(*it, t.atEnd, ctx);
    }
    if (auto it = j.find("when"); it != j.end()) {
        LoadContext::At at(ctx, "when");
        if (!it->is_object()) ctx.fail("expected {\"parameter\": value, ...}");
        for (auto& [name, v] : it->items()) {
            LoadContext::At p(ctx, name);
            const AnimParam* param = a.parameter(name);
            if (!param) ctx.fail("no parameter '" + name + "'");
            AnimParam value;
            if (std::holds_alternative<float>(*param)) {
                // A float parameter holds when it is above this threshold.
                if (!v.is_number()) ctx.fail("a float parameter is compared with a number");
                // A whole number is accepted here: 2 becomes 2.0f. Going through readParam instead
                // would give an int, which can never match a float parameter in holds.
                float threshold = 0.0f;
                FieldIO<float>::read(v, threshold, ctx);
                value = threshold;
            } else {
                value = readParam(v, ctx);
                // Variants of different kinds compare unequal, so a condition of the wrong kind
                // could never become true.
                if (value.index() != param->index()) ctx.fail("'" + name + "' is of another kind");
            }
            t.when.push_back({name, value});
        }
    }
    return t;
}

} // namespace

// Ties the content type "Animator" to the class: two plain fields, then three custom readers that
// fill the animator through its own methods.
void registerAnimation(Registry& r) {
    r.add<Animator>("Animator")
        .field("unscaledTime", &Animator::unscaledTime)
        .field("default", &Animator::defaultState)
        .custom("parameters",
                [](Animator& a, const nlohmann::json& j, LoadContext& ctx) {
                    if (!j.is_object()) ctx.fail("expected {\"name\": first value, ...}");
                    for (auto& [name, v] : j.items()) {
                        LoadContext::At at(ctx, name);
                        a.addParameter(name, readParam(v, ctx));
                    }
                })
        .custom("states",
                [](Animator& a, const nlohmann::json& j, LoadContext& ctx) {
                    if (!j.is_array()) ctx.fail("expected a list of states");
                    for (size_t i = 0; i < j.size(); ++i) {
                        LoadContext::At at(ctx, std::to_string(i));
                        AnimState s = readState(j[i], a, ctx);
                        // Tested before adding, since Animator::state returns the first match and
                        // a second state of that name could not be reached.
                        if (a.state(s.name)) ctx.fail("two states are called '" + s.name + "'");
                        a.addState(std::move(s));
                    }
                    // The default name can only be checked once the whole list has been added,
                    // because it may refer to the last state.
                    if (!a.defaultState.empty() && !a.state(a.defaultState))
                        ctx.fail("no state '" + a.defaultState + "' to play first");
                })
        .custom("transitions", [](Animator& a, const nlohmann::json& j, LoadContext& ctx) {
            if (!j.is_array()) ctx.fail("expected a list of transitions");
            // Reading a list replaces earlier transitions instead of adding to them. The list's
            // order is kept and matters, as step takes the first transition that holds.
            a.transitions.clear();
            for (size_t i = 0; i < j.size(); ++i) {
                LoadContext::At at(ctx, std::to_string(i));
                a.transitions.push_back(readTransition(j[i], a, ctx));
            }
        });
}

} // namespace engine
