#include "contentcheck/layout_rule.h"

#include "core/vec.h"
#include "engine/json_file.h"
#include "engine/load_error.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

namespace contentcheck {

namespace {

constexpr float kReach = 1.5f;        // units apart two matched pieces may stand
constexpr float kTurnPerUnit = 15.0f; // degrees of turn that count as a unit apart

const std::set<std::string> kFrame{"Left", "Right", "OutLeft",   "OutRight",   "GutterL", "GutterR",
                                   "Goal", "Entry", "EntryLeft", "EntryRight", "WedgeL",  "WedgeR"};
const std::set<std::string> kNotLayout{"gadgets/coin", "pieces/ruby", "gadgets/anticheat"};
// Components that only draw, sound or collide: an inline entity made of these alone is scenery.
const std::set<std::string> kScenery{"SpriteRenderer",  "LineRenderer",   "BoxCollider",  "CircleCollider",
                                     "PolygonCollider", "EdgeCollider",   "RigidBody",    "AudioSource",
                                     "Animator",        "ParticleSystem", "TrailRenderer"};

const nlohmann::json* fieldsOf(const nlohmann::json& entity, const std::string& type) {
    if (auto set = entity.find("set"); set != entity.end() && set->is_object())
        if (auto self = set->find(""); self != set->end() && self->is_object())
            if (auto f = self->find(type); f != self->end() && f->is_object()) return &*f;
    if (auto comps = entity.find("components"); comps != entity.end() && comps->is_array())
        for (const auto& c : *comps)
            if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

float number(const nlohmann::json& j, size_t i) {
    return j.is_array() && j.size() > i && j[i].is_number() ? j[i].get<float>() : 0.0f;
}

// What a piece is, as a player tells pieces apart; "" for scenery. `onCurve`: its parent is a curve.
std::string kindOf(const nlohmann::json& e, bool onCurve) {
    const std::string tmpl = e.value("template", "");
    if (tmpl == "gadgets/thruster") {
        std::string k = "thruster";
        const nlohmann::json* p = fieldsOf(e, "propulseur");
        if (p && p->value("rot", false))
            k += " spin";
        else if (p && p->value("rotplus", false))
            k += " swing";
        else
            k += " still";
        return onCurve ? k + " ride" : k;
    }
    if (!tmpl.empty()) return kNotLayout.count(tmpl) ? "" : tmpl;
    std::set<std::string> behaviours;
    if (auto comps = e.find("components"); comps != e.end() && comps->is_array())
        for (const auto& c : *comps)
            if (c.is_object() && !kScenery.count(c.value("type", ""))) behaviours.insert(c.value("type", ""));
    std::string k;
    for (const auto& b : behaviours)
        k += (k.empty() ? "" : " ") + b;
    // A rail that waits for the catch, or drops its carriage, plays another way.
    if (const nlohmann::json* r = fieldsOf(e, "rail")) {
        if (!r->value("trigger", true)) k += " waiting";
        if (r->value("dropy", false)) k += " dropping";
    }
    return k;
}

void collect(const nlohmann::json& entity, float ox, float oy, bool onCurve, bool top,
             std::vector<Piece>& out) {
    const auto kids = entity.find("children");
    if (kids == entity.end() || !kids->is_array()) return;
    for (const auto& c : *kids) {
        if (!c.is_object() || (top && kFrame.count(c.value("name", "")))) continue;
        const auto pos = c.find("position");
        const float x = ox + (pos != c.end() ? number(*pos, 0) : 0.0f);
        const float y = oy + (pos != c.end() ? number(*pos, 1) : 0.0f);
        const std::string kind = kindOf(c, onCurve);
        const nlohmann::json* curve = fieldsOf(c, "spline");
        if (!kind.empty()) {
            const auto points = curve ? curve->find("points") : c.end();
            if (curve && points != curve->end() && points->is_array() && !points->empty()) {
                // A curve by where it starts, passes half way and ends: its run across the stage.
                const auto& from = points->front();
                const auto& to = points->back();
                core::Vec2 mid{};
                if (points->size() == 4) {
                    // A cubic Bezier half way: (p0 + 3 p1 + 3 p2 + p3) / 8.
                    for (size_t i = 0; i < 4; ++i) {
                        const float w = (i == 0 || i == 3) ? 1.0f : 3.0f;
                        mid.x += w * number((*points)[i], 0) / 8.0f;
                        mid.y += w * number((*points)[i], 1) / 8.0f;
                    }
                } else {
                    mid = {(number(from, 0) + number(to, 0)) / 2.0f,
                           (number(from, 1) + number(to, 1)) / 2.0f};
                }
                out.push_back({kind + " from", x + number(from, 0), y + number(from, 1), 0.0f});
                out.push_back({kind + " half way", x + mid.x, y + mid.y, 0.0f});
                out.push_back({kind + " to", x + number(to, 0), y + number(to, 1), 0.0f});
            } else {
                const auto r = c.find("rotation");
                out.push_back({kind, x, y, r != c.end() && r->is_number() ? r->get<float>() : 0.0f});
            }
        }
        collect(c, x, y, curve != nullptr, false, out);
    }
}

// Thrusters carry the ball and set the timing: they weigh double.
double weightOf(const Piece& p) {
    return p.kind.rfind("thruster", 0) == 0 ? 2.0 : 1.0;
}

double weightOf(const std::vector<Piece>& pieces) {
    double w = 0.0;
    for (const Piece& p : pieces)
        w += weightOf(p);
    return w;
}

// The weight of the pieces of `a` matched by pieces of `b` with b's x (and turn) multiplied by `mirror`.
double matched(const std::vector<Piece>& a, const std::vector<Piece>& b, float mirror) {
    std::vector<bool> used(b.size(), false);
    double hits = 0.0;
    for (const Piece& p : a) {
        int best = -1;
        float bestFar = kReach;
        for (size_t j = 0; j < b.size(); ++j) {
            if (used[j] || b[j].kind != p.kind) continue;
            const float far = std::hypot(p.x - mirror * b[j].x, p.y - b[j].y) +
                              std::fabs(p.angle - mirror * b[j].angle) / kTurnPerUnit;
            if (far <= bestFar) {
                bestFar = far;
                best = static_cast<int>(j);
            }
        }
        if (best >= 0) {
            used[static_cast<size_t>(best)] = true;
            hits += weightOf(p);
        }
    }
    return hits;
}

} // namespace

std::vector<Piece> layoutOf(const std::filesystem::path& templateFile) {
    std::vector<Piece> out;
    nlohmann::json root;
    try {
        root = engine::readContentJson(templateFile, "content");
    } catch (const engine::LoadError&) {
        return out; // the loader reports the file
    }
    if (root.is_object()) collect(root, 0.0f, 0.0f, false, true, out);
    return out;
}

double likeness(const std::vector<Piece>& a, const std::vector<Piece>& b) {
    if (a.empty() && b.empty()) return 1.0;
    const double hits = std::max(matched(a, b, 1.0f), matched(a, b, -1.0f));
    return 2.0 * hits / (weightOf(a) + weightOf(b));
}

ClosestPair closestPair(const std::map<std::string, std::vector<Piece>>& layouts) {
    ClosestPair best{"", "", -1.0};
    for (auto i = layouts.begin(); i != layouts.end(); ++i)
        for (auto j = std::next(i); j != layouts.end(); ++j)
            if (const double l = likeness(i->second, j->second); l > best.likeness)
                best = {i->first, j->first, l};
    if (best.likeness < 0.0) return {};
    return best;
}

std::vector<std::string> nearCopyProblems(const std::map<std::string, std::vector<Piece>>& layouts) {
    std::vector<std::string> problems;
    for (auto i = layouts.begin(); i != layouts.end(); ++i)
        for (auto j = std::next(i); j != layouts.end(); ++j)
            if (const double l = likeness(i->second, j->second); l >= kNearCopy) {
                char share[96];
                std::snprintf(share, sizeof share, " (%.2f alike; %.2f or more is a near-copy)", l,
                              kNearCopy);
                problems.push_back(i->first + " and " + j->first + ": nearly the same layout" + share);
            }
    return problems;
}

} // namespace contentcheck
