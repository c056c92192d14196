#pragma once
// The records as canonical text, one "name=value" line per field in file order, exactly as the
// reference side prints them: floats as their bit patterns, strings as the hex of their UTF-8.

#include "state/record_stream.h"

#include <string>

namespace lc::test {

std::string canonical(const Dataplayer& record);
std::string canonical(const Datasettings& record);
std::string canonical(const AnyRecord& record);

} // namespace lc::test
