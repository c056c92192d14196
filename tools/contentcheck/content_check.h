#pragma once
// The content checker: every scene and template of a content folder through the game's loader with
// the game's whole registry, every sprite and clip they name present under the assets folder, and
// the stage chain rule of every Manager, and a climb proof from every entry of every stage template.

#include "contentcheck/layout_rule.h"

#include <filesystem>
#include <string>
#include <vector>

namespace contentcheck {

struct Report {
    std::vector<std::string> problems; // one line each, starting with the file
    bool refused = false;              // some file is one the game refuses to load (it exits 2)
    int scenes = 0;
    int templates = 0;
    int stageSets = 0;
    ClosestPair closest; // the two stage templates most alike
    bool ok() const { return problems.empty(); }
};

// Assets are looked up under `assetsDir` for the duration of the check.
Report checkContent(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir);

} // namespace contentcheck
