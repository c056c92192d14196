// libFuzzer target for save streams: any bytes must give a document or an error from the stream
// reader, and any record read from them must write and read back to the same bytes.

#include "state/nrbf/decoder.h"
#include "state/record_quick_read.h"
#include "state/record_stream.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

namespace {

// Touches every part of a decoded document, so a bad index or view shows up under the sanitizers.
std::size_t walk(const nrbf::Document& doc) {
    std::size_t sum = doc.libraryName(doc.rootId()).size();
    for (const auto& object : doc.objects()) {
        sum += object.text.size() + doc.className(object).size() + doc.lengths(object).size();
        for (const auto& member : doc.members(object))
            sum += member.name.size() + member.type.className.size();
        for (const auto& value : doc.values(object)) {
            if (auto s = doc.stringAt(value)) sum += s->size();
            if (value.isReference() && doc.find(value.id) == nullptr) std::abort(); // resolved at decode
            sum += value.text.size() + value.asInteger().value_or(0) + value.asBoolean().value_or(false);
        }
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (auto doc = nrbf::decode(bytes)) {
        volatile std::size_t sink = walk(doc.value());
        (void)sink;
    }
    // The quick reader may only accept what the general one reads to the same record.
    auto record = lc::decodeRecordInFull(bytes);
    const auto player = lc::quickReadDataplayer(bytes);
    const auto settings = lc::quickReadDatasettings(bytes);
    if ((player || settings) && !record) std::abort();
    if (player && lc::encode(*player) != lc::encode(std::get<lc::Dataplayer>(record.value()))) std::abort();
    if (settings && lc::encode(*settings) != lc::encode(std::get<lc::Datasettings>(record.value())))
        std::abort();
    if (!record) return 0;
    const auto once = std::visit([](const auto& r) { return lc::encode(r); }, record.value());
    auto back = lc::decodeRecord(once);
    if (!back) std::abort();
    const auto twice = std::visit([](const auto& r) { return lc::encode(r); }, back.value());
    if (once != twice) std::abort();
    return 0;
}
