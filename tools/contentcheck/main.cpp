// contentcheck CONTENT_DIR [ASSETS_DIR]: checks every scene and template; prints one line per
// problem and exits 1 when there is any, 2 when a file is one the game refuses to load (as the game
// exits 2 then) or on bad usage.

#include "contentcheck/content_check.h"

#include <cstdio>
#include <exception>

#ifndef LC_ASSETS_DIR
#define LC_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: contentcheck CONTENT_DIR [ASSETS_DIR]\n");
        return 2;
    }
    contentcheck::Report r;
    try {
        r = contentcheck::checkContent(argv[1], argc == 3 ? argv[2] : LC_ASSETS_DIR);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentcheck: %s\n", e.what());
        return 2;
    }
    for (const auto& p : r.problems)
        std::printf("%s\n", p.c_str());
    if (!r.closest.a.empty())
        std::printf(
            "contentcheck: the closest stage layouts are %s and %s, %.2f alike (near-copies from %.2f)\n",
            r.closest.a.c_str(), r.closest.b.c_str(), r.closest.likeness, contentcheck::kNearCopy);
    std::printf("contentcheck: %d scenes, %d templates, %d stage sets, %zu problems\n", r.scenes, r.templates,
                r.stageSets, r.problems.size());
    return r.ok() ? 0 : r.refused ? 2 : 1;
}
