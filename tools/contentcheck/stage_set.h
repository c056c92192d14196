#pragma once
// Reads the stage sets and connection codes straight from the content files, the way the loader
// sees them: inline components, and template instances with their "set" overrides on the root.

#include "contentcheck/chain_rule.h"

#include <filesystem>
#include <optional>

namespace contentcheck {

// Every Manager of a scene file (inline components anywhere in its entity tree).
std::vector<StageSet> stageSetsOf(const std::filesystem::path& sceneFile);

// The codes of a template whose root carries a stage behaviour, or nothing. A root that is itself
// a template instance inherits its base's codes, then its own "set" overrides apply.
std::optional<StageCodes> stageCodesOf(const std::filesystem::path& templatesDir, const std::string& name);

} // namespace contentcheck
