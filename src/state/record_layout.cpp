#include "state/record_layout.h"

#include "state/nrbf/writer.h"
#include "state/record_fields.h"

#include <array>
#include <vector>

namespace lc {

namespace {

template <class Record> std::vector<std::uint8_t> makeLayout() {
    using Fields = RecordFields<Record>;
    std::array<nrbf::MemberInfo, Fields::count> members;
    std::size_t i = 0;
    Fields::each([&](std::string_view name, auto field) { members[i++] = {name, memberTypeOf(field)}; });
    std::vector<std::uint8_t> record;
    nrbf::Writer(record).classWithMembersAndTypes(1, Fields::className, members, 2);
    // Keep what lies between the record's tag and object id (5 bytes) and its library id (4 bytes).
    return std::vector<std::uint8_t>(record.begin() + 5, record.end() - 4);
}

} // namespace

// Made once each: constants, like the field lists they come from.
template <> std::span<const std::uint8_t> classLayoutBytes<Dataplayer>() {
    static const std::vector<std::uint8_t> bytes = makeLayout<Dataplayer>();
    return bytes;
}

template <> std::span<const std::uint8_t> classLayoutBytes<Datasettings>() {
    static const std::vector<std::uint8_t> bytes = makeLayout<Datasettings>();
    return bytes;
}

} // namespace lc
