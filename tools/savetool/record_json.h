#pragma once
// The two records as JSON objects: a "class" key naming the record, then one key per field in file
// order. Absent strings and arrays are null; floats that JSON cannot hold are "NaN", "Infinity" and
// "-Infinity".

#include "state/nrbf/result.h"
#include "state/record_stream.h"

#include <nlohmann/json.hpp>
#include <string>

namespace lc {

nlohmann::ordered_json toJson(const AnyRecord& record);

// The record a JSON object describes; fields it leaves out keep their defaults, unknown ones are errors.
nrbf::Result<AnyRecord, std::string> fromJson(const nlohmann::json& json);

} // namespace lc
