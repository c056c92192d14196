#pragma once
// Reading a content file as JSON with its size and nesting bounded, and quoting JSON in errors.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The file's JSON. Throws LoadError (file, JSON path, rule) when the file is missing, not a regular
// file, over limits::kMaxContentFileBytes, nested deeper than limits::kMaxJsonDepth, not valid JSON
// or holds a number no double can hold.
nlohmann::json readContentJson(const std::filesystem::path& file, const std::string& what);

// The same checks on text already in memory; `name` is what errors call it.
nlohmann::json parseContentJson(const std::string& text, const std::string& name);

// A key as one segment of a JSON Pointer ("~" and "/" escaped).
std::string pointerSegment(const std::string& key);

// A value as an error message quotes it: one line, at most limits::kMaxQuotedChars, nested parts
// past the second level shown as [...] or {...}.
std::string brief(const nlohmann::json& value);

} // namespace engine
