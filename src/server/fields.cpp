#include "server/fields.h"

namespace server::fields {

namespace {
[[noreturn]] void badField(const char* name, const std::string& what) {
    throw ApiError(400, "bad_request", std::string("\"") + name + "\" " + what);
}
} // namespace

const nlohmann::json& object(const nlohmann::json& body) {
    if (!body.is_object()) throw ApiError(400, "bad_request", "the body must be a JSON object");
    return body;
}

std::int64_t integer(const nlohmann::json& body, const char* name, std::int64_t min, std::int64_t max) {
    auto it = body.find(name);
    if (it == body.end()) badField(name, "is missing");
    if (!it->is_number_integer()) badField(name, "must be a whole number");
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        badField(name, "must be at most " + std::to_string(max));
    auto v = it->get<std::int64_t>();
    if (v < min || v > max)
        badField(name, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

double number(const nlohmann::json& body, const char* name, double min, double max) {
    auto it = body.find(name);
    if (it == body.end()) badField(name, "is missing");
    if (!it->is_number()) badField(name, "must be a number");
    double v = it->get<double>();
    if (!(v >= min && v <= max))
        badField(name, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

const std::string& string(const nlohmann::json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end()) badField(name, "is missing");
    if (!it->is_string()) badField(name, "must be a string");
    return it->get_ref<const std::string&>();
}

std::optional<std::string> optionalString(const nlohmann::json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) badField(name, "must be a string");
    return it->get<std::string>();
}

bool printable(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t cp = length == 1 ? c : c & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto d = static_cast<unsigned char>(text[i + k]);
            if ((d >> 6) != 2) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0)) return false;
        i += length;
        ++chars;
    }
    return chars >= 1 && chars <= maxChars;
}

bool identifier(std::string_view text, std::size_t maxChars, bool dotted) {
    if (text.empty() || text.size() > maxChars) return false;
    for (char c : text) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  (dotted && (c == '.' || c == '-'));
        if (!ok) return false;
    }
    return true;
}

} // namespace server::fields
