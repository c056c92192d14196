#include "engine/physics/convex.h"

#include <algorithm>
#include <cmath>

namespace engine {

using core::Vec2;

namespace {

constexpr float kEps = 1e-6f;

float cross3(Vec2 a, Vec2 b, Vec2 c) {
    return core::cross(b - a, c - b);
}

bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = core::cross(b - a, p - a), d2 = core::cross(c - b, p - b), d3 = core::cross(a - c, p - c);
    return d1 >= -kEps && d2 >= -kEps && d3 >= -kEps;
}

// Drops repeated points and points on a straight run, which the physics polygon rejects.
Outline cleaned(Outline pts) {
    Outline out;
    for (Vec2 p : pts)
        if (out.empty() || (p - out.back()).lengthSquared() > kEps * kEps) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).lengthSquared() <= kEps * kEps)
        out.pop_back();
    bool changed = true;
    while (changed && out.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < out.size(); ++i) {
            Vec2 a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
            if (std::fabs(core::cross(b - a, c - b)) <= kEps * std::max(1.0f, (c - a).length())) {
                out.erase(out.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return out;
}

bool isConvex(const Outline& poly) {
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()], c = poly[(i + 2) % poly.size()];
        if (cross3(a, b, c) < -kEps) return false;
    }
    return true;
}

// Ear clipping into triangles (counter-clockwise input).
std::vector<Outline> triangulate(Outline poly) {
    std::vector<Outline> tris;
    size_t guard = poly.size() * poly.size() + 10;
    while (poly.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < poly.size(); ++i) {
            size_t ia = (i + poly.size() - 1) % poly.size(), ic = (i + 1) % poly.size();
            Vec2 a = poly[ia], b = poly[i], c = poly[ic];
            if (cross3(a, b, c) <= kEps) continue;
            bool inside = false;
            for (size_t j = 0; j < poly.size() && !inside; ++j)
                if (j != ia && j != i && j != ic) inside = pointInTriangle(poly[j], a, b, c);
            if (inside) continue;
            tris.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not simple: keep what we have
    }
    if (poly.size() == 3 && cross3(poly[0], poly[1], poly[2]) > kEps) tris.push_back(poly);
    return tris;
}

// Joins two convex pieces along a shared edge if the result stays convex and small enough.
bool tryMerge(const Outline& p, const Outline& q, size_t maxVertices, Outline& out) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        for (size_t j = 0; j < q.size(); ++j) {
            if ((q[j] - b).lengthSquared() > kEps || (q[(j + 1) % q.size()] - a).lengthSquared() > kEps)
                continue;
            if (p.size() + q.size() - 2 > maxVertices) return false;
            Outline m;
            for (size_t k = 0; k < p.size(); ++k) {
                m.push_back(p[(i + 1 + k) % p.size()]);
                if (k == p.size() - 1) break;
            }
            // m runs from b round to a; then q's points after a up to before b.
            for (size_t k = 2; k < q.size(); ++k)
                m.push_back(q[(j + k) % q.size()]);
            if (!isConvex(m)) return false;
            out = std::move(m);
            return true;
        }
    }
    return false;
}

} // namespace

float signedArea(const Outline& o) {
    float a = 0.0f;
    for (size_t i = 0; i < o.size(); ++i)
        a += core::cross(o[i], o[(i + 1) % o.size()]);
    return a * 0.5f;
}

std::vector<Outline> convexPieces(const Outline& outline, size_t maxVertices) {
    Outline poly = cleaned(outline);
    if (poly.size() < 3) return {};
    if (signedArea(poly) < 0.0f) std::reverse(poly.begin(), poly.end());
    poly = cleaned(poly);
    if (poly.size() < 3 || std::fabs(signedArea(poly)) < kEps) return {};
    if (isConvex(poly) && poly.size() <= maxVertices) return {poly};

    std::vector<Outline> pieces = triangulate(poly);
    // Greedy merging of neighbours keeps the piece count low.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                Outline m;
                if (tryMerge(pieces[i], pieces[j], maxVertices, m) ||
                    tryMerge(pieces[j], pieces[i], maxVertices, m)) {
                    pieces[i] = std::move(m);
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
    }
    return pieces;
}

} // namespace engine
