#include "record_json.h"

#include "state/record_fields.h"

#include <cmath>
#include <limits>

namespace lc {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

OrderedJson fieldJson(std::int32_t v) {
    return v;
}
OrderedJson fieldJson(bool v) {
    return v;
}

OrderedJson fieldJson(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(v);
}

OrderedJson fieldJson(const std::optional<std::string>& v) {
    if (!v) return nullptr;
    return *v;
}

OrderedJson fieldJson(const std::optional<Rubyslots>& v) {
    if (!v) return nullptr;
    OrderedJson array = OrderedJson::array();
    for (const auto& slot : *v)
        array.push_back(fieldJson(slot));
    return array;
}

// Reading one field; an empty string means success, anything else says what was wrong.
std::string readField(const Json& j, std::int32_t& out) {
    if (!j.is_number_integer()) return "a whole number";
    if (j.is_number_unsigned()
            ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
            : (j.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
               j.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))
        return "a 32-bit whole number";
    out = static_cast<std::int32_t>(j.get<std::int64_t>());
    return {};
}

std::string readField(const Json& j, bool& out) {
    if (!j.is_boolean()) return "true or false";
    out = j.get<bool>();
    return {};
}

std::string readField(const Json& j, float& out) {
    if (j.is_number()) {
        out = static_cast<float>(j.get<double>());
        return {};
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return "a number";
        return {};
    }
    return "a number";
}

std::string readField(const Json& j, std::optional<std::string>& out) {
    if (j.is_null())
        out.reset();
    else if (j.is_string())
        out = j.get<std::string>();
    else
        return "a string or null";
    return {};
}

std::string readField(const Json& j, std::optional<Rubyslots>& out) {
    if (j.is_null()) {
        out.reset();
        return {};
    }
    if (!j.is_array()) return "an array of strings and nulls, or null";
    Rubyslots slots;
    for (const auto& e : j) {
        std::optional<std::string> slot;
        if (!readField(e, slot).empty()) return "an array of strings and nulls, or null";
        slots.push_back(std::move(slot));
    }
    out = std::move(slots);
    return {};
}

template <class Record> OrderedJson recordJson(const Record& record) {
    OrderedJson j;
    j["class"] = RecordFields<Record>::className;
    RecordFields<Record>::each(
        [&](std::string_view name, auto field) { j[std::string(name)] = fieldJson(record.*field); });
    return j;
}

template <class Record> nrbf::Result<AnyRecord, std::string> recordFrom(const Json& j) {
    using Fields = RecordFields<Record>;
    Record record;
    std::string error;
    for (const auto& [key, value] : j.items()) {
        if (key == "class") continue;
        bool known = false;
        Fields::each([&](std::string_view name, auto field) {
            if (known || name != key) return;
            known = true;
            const std::string want = readField(value, record.*field);
            if (!want.empty() && error.empty()) error = "field " + key + " must be " + want;
        });
        if (!known && error.empty())
            error = "unknown field " + key + " for " + std::string(Fields::className);
    }
    if (!error.empty()) return error;
    return AnyRecord(std::move(record));
}

} // namespace

OrderedJson toJson(const AnyRecord& record) {
    return std::visit([](const auto& r) { return recordJson(r); }, record);
}

nrbf::Result<AnyRecord, std::string> fromJson(const Json& json) {
    if (!json.is_object()) return std::string("the JSON must be an object");
    const auto cls = json.find("class");
    if (cls == json.end() || !cls->is_string()) return std::string("the JSON has no \"class\" string");
    const auto& name = cls->get_ref<const std::string&>();
    if (name == RecordFields<Dataplayer>::className) return recordFrom<Dataplayer>(json);
    if (name == RecordFields<Datasettings>::className) return recordFrom<Datasettings>(json);
    return "unknown record class " + name;
}

} // namespace lc
