#include "state/record_quick_read.h"

#include "state/nrbf/byte_reader.h"
#include "state/nrbf/format.h"
#include "state/nrbf/utf8.h"
#include "state/record_fields.h"
#include "state/record_layout.h"

#include <array>
#include <cstring>
#include <string_view>

namespace lc {

namespace {

using nrbf::RecordType;

// Past these the general reader takes over.
constexpr std::size_t kMaxStrings = 32;
constexpr std::int32_t kMaxSlots = 1024;

class QuickReader {
public:
    explicit QuickReader(std::span<const std::uint8_t> bytes) : in_(bytes.data(), bytes.size()) {}

    template <class Record> std::optional<Record> read() {
        if (!prefix(classLayoutBytes<Record>())) return std::nullopt;
        Record record;
        bool ok = true;
        RecordFields<Record>::each([&](std::string_view, auto field) { ok = ok && value(record.*field); });
        if (!ok || !arrays() || !tag(RecordType::MessageEnd) || !in_.atEnd()) return std::nullopt;
        return record;
    }

private:
    bool tag(RecordType type) {
        std::uint8_t t = 0;
        return in_.u8(t) && t == static_cast<std::uint8_t>(type);
    }

    bool text(std::string_view& out) {
        std::uint32_t n = 0;
        return in_.length7(n) && in_.view(n, out) && nrbf::isValidUtf8(out);
    }

    // A new object id: not 0 and not taken.
    bool fresh(std::int32_t id) {
        if (id == 0 || id == rootId_ || (hasArray_ && id == arrayId_)) return false;
        for (std::size_t i = 0; i < stringCount_; ++i)
            if (strings_[i].first == id) return false;
        return true;
    }

    bool prefix(std::span<const std::uint8_t> layout) {
        std::int32_t headerId = 0, major = 0, minor = 0, libraryId = 0, objectId = 0, classLibrary = 0;
        std::string_view library, body;
        if (!tag(RecordType::SerializedStreamHeader) || !in_.i32(rootId_) || !in_.i32(headerId) ||
            !in_.i32(major) || !in_.i32(minor) || major != 1 || minor != 0 || rootId_ == 0)
            return false;
        if (!tag(RecordType::BinaryLibrary) || !in_.i32(libraryId) || libraryId <= 0 || !text(library))
            return false;
        if (!tag(RecordType::ClassWithMembersAndTypes) || !in_.i32(objectId) || objectId != rootId_)
            return false;
        if (!in_.view(layout.size(), body) || std::memcmp(body.data(), layout.data(), layout.size()) != 0)
            return false;
        return in_.i32(classLibrary) && classLibrary == libraryId;
    }

    bool value(std::int32_t& out) { return in_.i32(out); }
    bool value(bool& out) {
        std::uint8_t b = 0;
        if (!in_.u8(b)) return false;
        out = b != 0;
        return true;
    }
    bool value(float& out) {
        std::int32_t bits = 0;
        if (!in_.i32(bits)) return false;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }

    // A string: written here, referring to one written before, or null.
    bool value(std::optional<std::string>& out) {
        std::uint8_t t = 0;
        if (!in_.u8(t)) return false;
        if (t == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
            out.reset();
            return true;
        }
        std::int32_t id = 0;
        if (!in_.i32(id)) return false;
        if (t == static_cast<std::uint8_t>(RecordType::MemberReference)) {
            for (std::size_t i = 0; i < stringCount_; ++i) {
                if (strings_[i].first == id) {
                    out.emplace(strings_[i].second);
                    return true;
                }
            }
            return false;
        }
        std::string_view s;
        if (t != static_cast<std::uint8_t>(RecordType::BinaryObjectString) || !fresh(id) || !text(s) ||
            stringCount_ == kMaxStrings)
            return false;
        strings_[stringCount_++] = {id, s};
        out.emplace(s);
        return true;
    }

    // The ruby array: a reference to the array record after the values, or null.
    bool value(std::optional<Rubyslots>& out) {
        std::uint8_t t = 0;
        if (!in_.u8(t) || hasArray_) return false;
        if (t == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
            out.reset();
            return true;
        }
        if (t != static_cast<std::uint8_t>(RecordType::MemberReference) || !in_.i32(arrayId_) ||
            !fresh(arrayId_))
            return false;
        hasArray_ = true;
        slots_ = &out;
        return true;
    }

    bool arrays() {
        if (!hasArray_) return true;
        std::int32_t id = 0, length = 0;
        if (!tag(RecordType::ArraySingleString) || !in_.i32(id) || id != arrayId_ || !in_.i32(length) ||
            length < 0 || length > kMaxSlots)
            return false;
        Rubyslots slots(static_cast<std::size_t>(length));
        std::int32_t i = 0;
        while (i < length) {
            std::uint8_t t = 0;
            if (!in_.peek(t)) return false;
            if (t == static_cast<std::uint8_t>(RecordType::BinaryObjectString) ||
                t == static_cast<std::uint8_t>(RecordType::MemberReference)) {
                if (!value(slots[static_cast<std::size_t>(i)])) return false;
                ++i;
                continue;
            }
            in_.u8(t);
            std::int32_t nulls = 0;
            if (t == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
                nulls = 1;
            } else if (t == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
                std::uint8_t n = 0;
                if (!in_.u8(n)) return false;
                nulls = n;
            } else if (t == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
                if (!in_.i32(nulls)) return false;
            } else {
                return false;
            }
            if (nulls <= 0 || nulls > length - i) return false;
            i += nulls; // the slots start absent
        }
        *slots_ = std::move(slots);
        return true;
    }

    nrbf::ByteReader in_;
    std::int32_t rootId_ = 0;
    std::int32_t arrayId_ = 0;
    bool hasArray_ = false;
    std::optional<Rubyslots>* slots_ = nullptr;
    std::array<std::pair<std::int32_t, std::string_view>, kMaxStrings> strings_{};
    std::size_t stringCount_ = 0;
};

} // namespace

std::optional<Dataplayer> quickReadDataplayer(std::span<const std::uint8_t> bytes) {
    return QuickReader(bytes).read<Dataplayer>();
}

std::optional<Datasettings> quickReadDatasettings(std::span<const std::uint8_t> bytes) {
    return QuickReader(bytes).read<Datasettings>();
}

} // namespace lc
