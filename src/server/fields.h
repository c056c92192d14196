#pragma once
// Reading the fields of a request body: each getter names the field in its error, so a client
// learns exactly what it sent wrong.

#include "server/api_error.h"

#include <optional>

namespace server::fields {

const nlohmann::json& object(const nlohmann::json& body);
std::int64_t integer(const nlohmann::json& body, const char* name, std::int64_t min, std::int64_t max);
double number(const nlohmann::json& body, const char* name, double min, double max);
const std::string& string(const nlohmann::json& body, const char* name);
std::optional<std::string> optionalString(const nlohmann::json& body, const char* name);

// Valid UTF-8 with no control characters, of 1 to maxChars characters.
bool printable(std::string_view text, std::size_t maxChars);
// 1 to maxChars of [A-Za-z0-9_.-] (with dash and dot only when `dotted`).
bool identifier(std::string_view text, std::size_t maxChars, bool dotted);

} // namespace server::fields
