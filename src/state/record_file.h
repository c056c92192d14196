#pragma once
// Saving a record to its file: the new bytes are checked to read back, the file's previous content,
// when it is a good record, is kept as the backup, a bad previous content is kept aside rather than
// lost, then the file is replaced atomically.

#include "state/record_stream.h"

#include <cstdint>
#include <span>
#include <string>

namespace lc {

// True when the bytes are a stream holding the right record.
using StreamCheck = bool (*)(std::span<const std::uint8_t> bytes);

struct SaveOutcome {
    bool saved = false;
    std::string error;   // why the file could not be replaced (it is as it was)
    std::string warning; // a problem with the backup or a kept copy; the file was saved
};

SaveOutcome saveWithBackup(const std::string& path, std::span<const std::uint8_t> bytes, StreamCheck isGood);

template <class Record> SaveOutcome saveRecordFile(const std::string& path, const Record& record) {
    const auto bytes = encode(record);
    return saveWithBackup(path, bytes,
                          [](std::span<const std::uint8_t> b) { return decodeAs<Record>(b).ok(); });
}

} // namespace lc
