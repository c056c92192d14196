#pragma once
// The two records as binary object streams: the bytes of the save files and of the cloud slot.
// Reading goes by member name, so streams from other versions of the game load: missing members keep
// their defaults, unknown ones are skipped, and members of an unexpected type keep their defaults too.

#include "state/dataplayer.h"
#include "state/datasettings.h"
#include "state/nrbf/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lc {

// Identity of the code library that defines the records, named in every stream we write.
inline constexpr std::string_view kRecordLibrary =
    "LavaClimb, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Why bytes did not give the record asked for: they are not a readable stream, or the stream holds
// something else.
struct StreamError {
    enum class Kind { Undecodable, OtherRecord };
    Kind kind = Kind::Undecodable;
    std::string message;
};

template <class Record> using Decoded = nrbf::Result<Record, StreamError>;
using AnyRecord = std::variant<Dataplayer, Datasettings>;

// Writes the record as one stream into `out`, replacing what it held.
void encode(const Dataplayer& record, std::vector<std::uint8_t>& out);
void encode(const Datasettings& record, std::vector<std::uint8_t>& out);

template <class Record> std::vector<std::uint8_t> encode(const Record& record) {
    std::vector<std::uint8_t> out;
    encode(record, out);
    return out;
}

// `notes`, when given, receives one line per member that was present but could not be used.
Decoded<Dataplayer> decodeDataplayer(std::span<const std::uint8_t> bytes,
                                     std::vector<std::string>* notes = nullptr);
Decoded<Datasettings> decodeDatasettings(std::span<const std::uint8_t> bytes,
                                         std::vector<std::string>* notes = nullptr);
// Either record, by the class name of the stream's root object.
Decoded<AnyRecord> decodeRecord(std::span<const std::uint8_t> bytes,
                                std::vector<std::string>* notes = nullptr);

// The same through the general reader only, never the quick one (which must agree with it).
Decoded<AnyRecord> decodeRecordInFull(std::span<const std::uint8_t> bytes,
                                      std::vector<std::string>* notes = nullptr);

template <class Record>
Decoded<Record> decodeAs(std::span<const std::uint8_t> bytes, std::vector<std::string>* notes = nullptr);
template <>
inline Decoded<Dataplayer> decodeAs<Dataplayer>(std::span<const std::uint8_t> bytes,
                                                std::vector<std::string>* notes) {
    return decodeDataplayer(bytes, notes);
}
template <>
inline Decoded<Datasettings> decodeAs<Datasettings>(std::span<const std::uint8_t> bytes,
                                                    std::vector<std::string>* notes) {
    return decodeDatasettings(bytes, notes);
}

} // namespace lc
