#pragma once
// Reads the stage sets and connection codes straight from the content files, the way the loader
// sees them: inline components, and template instances with their "set" overrides on the root.

#include "contentcheck/chain_rule.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace contentcheck {

// Every Manager of a scene file (inline components anywhere in its entity tree).
std::vector<StageSet> stageSetsOf(const std::filesystem::path& sceneFile);

// The codes of a template whose root carries a stage behaviour, or nothing. A root that is itself
// a template instance inherits its base's codes, then its own "set" overrides apply.
std::optional<StageCodes> stageCodesOf(const std::filesystem::path& templatesDir, const std::string& name);

// The files under `dir` ending in `extension` (".json"), as sorted names relative to it without the
// extension ("stages/s01"); none when the folder is missing. Files that cannot be looked at (a
// link that loops) are left out and, with `problems`, named there.
std::vector<std::string> contentNames(const std::filesystem::path& dir, const std::string& extension,
                                      std::vector<std::string>* problems = nullptr);

} // namespace contentcheck
