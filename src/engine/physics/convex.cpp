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

bool straight(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs(core::cross(b - a, c - b)) <= kEps * std::max(1.0f, (c - a).length());
}

// Drops repeated points and points on a straight run, which the physics polygon rejects. Always
// the first such point goes; dropping one changes only its neighbours, so the search resumes just
// before it instead of from the start (from the start only when the last point went, as the first
// point's neighbour changed).
Outline cleaned(Outline pts) {
    Outline out;
    for (Vec2 p : pts)
        if (out.empty() || (p - out.back()).lengthSquared() > kEps * kEps) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).lengthSquared() <= kEps * kEps)
        out.pop_back();
    size_t i = 0;
    while (out.size() >= 3 && i < out.size()) {
        const size_t n = out.size();
        if (!straight(out[(i + n - 1) % n], out[i], out[(i + 1) % n])) {
            ++i;
            continue;
        }
        const bool last = i == n - 1;
        out.erase(out.begin() + static_cast<long>(i));
        i = last || i == 0 ? 0 : i - 1;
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

// Ear clipping into triangles (counter-clockwise input), always clipping the first ear in outline
// order. Whether a corner is an ear is kept from one clip to the next: clipping a corner changes only
// its neighbours' triangles, and frees the corners whose triangle it alone was found inside.
std::vector<Outline> triangulate(const Outline& poly) {
    const size_t n = poly.size();
    std::vector<Outline> tris;
    std::vector<size_t> prev(n), next(n);
    for (size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    constexpr size_t kNone = static_cast<size_t>(-1);
    enum class Ear : unsigned char { Unknown, Yes, No };
    std::vector<Ear> ear(n, Ear::Unknown);
    std::vector<size_t> blocker(n, kNone); // the corner found inside a corner's triangle
    size_t head = 0, count = n;
    auto judge = [&](size_t v) {
        const size_t ia = prev[v], ic = next[v];
        const Vec2 a = poly[ia], b = poly[v], c = poly[ic];
        blocker[v] = kNone;
        ear[v] = Ear::No;
        if (cross3(a, b, c) <= kEps) return;
        size_t j = head;
        for (size_t k = 0; k < count; ++k, j = next[j])
            if (j != ia && j != v && j != ic && pointInTriangle(poly[j], a, b, c)) {
                blocker[v] = j;
                return;
            }
        ear[v] = Ear::Yes;
    };
    while (count > 3) {
        size_t v = head, k = 0;
        for (; k < count; ++k, v = next[v]) {
            if (ear[v] == Ear::Unknown) judge(v);
            if (ear[v] == Ear::Yes) break;
        }
        if (k == count) break; // not simple: keep what we have
        const size_t ia = prev[v], ic = next[v];
        tris.push_back({poly[ia], poly[v], poly[ic]});
        next[ia] = ic;
        prev[ic] = ia;
        if (head == v) head = ic;
        --count;
        ear[ia] = ear[ic] = Ear::Unknown;
        size_t j = head;
        for (size_t m = 0; m < count; ++m, j = next[j])
            if (blocker[j] == v) ear[j] = Ear::Unknown;
    }
    if (count == 3) {
        const size_t a = head, b = next[a], c = next[b];
        if (cross3(poly[a], poly[b], poly[c]) > kEps) tris.push_back({poly[a], poly[b], poly[c]});
    }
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
    // Greedy merging of neighbours keeps the piece count low: the first pair in order that joins is
    // joined, again and again. Pairs that failed to join keep failing until one of them changes,
    // and a join changes one piece only, so `settled` marks pieces whose later partners all failed
    // and after a join only pairs with the changed piece are tried again.
    std::vector<char> settled(pieces.size(), 0);
    size_t changed = pieces.size(); // none yet
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            size_t from = i + 1, to = pieces.size();
            if (settled[i]) {
                if (changed <= i || changed >= pieces.size()) continue;
                from = changed;
                to = changed + 1;
            }
            for (size_t j = from; j < to; ++j) {
                Outline m;
                if (tryMerge(pieces[i], pieces[j], maxVertices, m) ||
                    tryMerge(pieces[j], pieces[i], maxVertices, m)) {
                    pieces[i] = std::move(m);
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    settled.erase(settled.begin() + static_cast<long>(j));
                    settled[i] = 0;
                    changed = i;
                    merged = true;
                    break;
                }
            }
            if (!merged) settled[i] = 1;
        }
    }
    return pieces;
}

} // namespace engine
