#include "support/canonical.h"

#include "state/record_fields.h"

#include <bit>
#include <cstdio>

namespace lc::test {

namespace {

std::string text(std::int32_t v) {
    return std::to_string(v);
}
std::string text(bool v) {
    return v ? "true" : "false";
}

std::string text(float v) {
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%08x", std::bit_cast<std::uint32_t>(v));
    return buffer;
}

std::string text(const std::optional<std::string>& v) {
    if (!v) return "null";
    static const char* digits = "0123456789abcdef";
    std::string out = "s:";
    for (unsigned char c : *v) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string text(const std::optional<Rubyslots>& v) {
    if (!v) return "null";
    std::string out = "[";
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (i) out += ',';
        out += text((*v)[i]);
    }
    return out + "]";
}

template <class Record> std::string lines(const Record& record) {
    std::string out = "class=" + std::string(RecordFields<Record>::className) + "\n";
    RecordFields<Record>::each([&](std::string_view name, auto field) {
        out += std::string(name) + "=" + text(record.*field) + "\n";
    });
    return out;
}

} // namespace

std::string canonical(const Dataplayer& record) {
    return lines(record);
}
std::string canonical(const Datasettings& record) {
    return lines(record);
}
std::string canonical(const AnyRecord& record) {
    return std::visit([](const auto& r) { return lines(r); }, record);
}

} // namespace lc::test
