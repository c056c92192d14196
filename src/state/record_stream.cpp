#include "state/record_stream.h"

#include "state/nrbf/decoder.h"
#include "state/nrbf/writer.h"
#include "state/record_fields.h"
#include "state/record_layout.h"
#include "state/record_quick_read.h"

#include <array>
#include <limits>

namespace lc {

namespace {

using nrbf::MemberType;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// Lays out one record: its class record, its values, then the string arrays it refers to. Ids are
// given in the order the values are met (the array's id when its member is written), and a string
// written once is referred to after that; this is also how the reference implementation lays them out.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<std::uint8_t>& out) : out_(out), w_(out) {}

    template <class Record> void write(const Record& record) {
        using Fields = RecordFields<Record>;
        // The header, library and class records are the same in every stream of a record: they are
        // laid out once, a constant like the field list they come from.
        static const std::vector<std::uint8_t> prefix = [] {
            std::vector<std::uint8_t> bytes;
            nrbf::Writer w(bytes);
            w.header(kRootId);
            w.library(kLibraryId, kRecordLibrary);
            w.record(nrbf::RecordType::ClassWithMembersAndTypes);
            w.int32(kRootId);
            const auto layout = classLayoutBytes<Record>();
            bytes.insert(bytes.end(), layout.begin(), layout.end());
            w.int32(kLibraryId);
            return bytes;
        }();
        out_.insert(out_.end(), prefix.begin(), prefix.end());
        Fields::each([&](std::string_view, auto field) { value(record.*field); });
        for (std::size_t a = 0; a < arrayCount_; ++a)
            array(*arrays_[a].first, arrays_[a].second);
        w_.end();
    }

private:
    void value(std::int32_t v) { w_.int32(v); }
    void value(bool v) { w_.boolean(v); }
    void value(float v) { w_.single(v); }

    void value(const std::optional<std::string>& s) {
        if (!s) {
            w_.nulls(1);
            return;
        }
        for (std::size_t i = 0; i < stringCount_; ++i) {
            if (strings_[i].first == *s) {
                w_.reference(strings_[i].second);
                return;
            }
        }
        const std::int32_t id = nextId_++;
        w_.string(id, *s);
        // Past the table's size strings are written again rather than searched for.
        if (stringCount_ < strings_.size()) strings_[stringCount_++] = {*s, id};
    }

    void value(const std::optional<Rubyslots>& slots) {
        if (!slots) {
            w_.nulls(1);
            return;
        }
        const std::int32_t id = nextId_++;
        w_.reference(id);
        arrays_[arrayCount_++] = {&*slots, id};
    }

    void array(const Rubyslots& slots, std::int32_t id) {
        w_.arraySingleString(id, static_cast<std::int32_t>(slots.size()));
        std::int32_t run = 0;
        for (const auto& slot : slots) {
            if (!slot) {
                ++run;
                continue;
            }
            w_.nulls(run);
            run = 0;
            value(slot);
        }
        w_.nulls(run);
    }

    std::vector<std::uint8_t>& out_;
    nrbf::Writer w_;
    std::int32_t nextId_ = kLibraryId + 1;
    std::array<std::pair<std::string_view, std::int32_t>, 32> strings_{};
    std::size_t stringCount_ = 0;
    std::array<std::pair<const Rubyslots*, std::int32_t>, 2> arrays_{};
    std::size_t arrayCount_ = 0;
};

// Reading one member into a field. False when the member holds something the field cannot take.
bool assign(const nrbf::Document&, const nrbf::Value& v, std::int32_t& out) {
    const auto n = v.asInteger();
    if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(*n);
    return true;
}

bool assign(const nrbf::Document&, const nrbf::Value& v, bool& out) {
    const auto b = v.asBoolean();
    if (!b) return false;
    out = *b;
    return true;
}

bool assign(const nrbf::Document&, const nrbf::Value& v, float& out) {
    if (const auto f = v.asSingle()) {
        out = *f;
        return true;
    }
    const auto d = v.asFloating();
    if (!d) return false;
    out = static_cast<float>(*d);
    return true;
}

bool assign(const nrbf::Document& doc, const nrbf::Value& v, std::optional<std::string>& out) {
    if (v.isNull()) {
        out.reset();
        return true;
    }
    const auto s = doc.stringAt(v);
    if (!s) return false;
    out.emplace(*s);
    return true;
}

bool assign(const nrbf::Document& doc, const nrbf::Value& v, std::optional<Rubyslots>& out) {
    if (v.isNull()) {
        out.reset();
        return true;
    }
    if (!v.isReference()) return false;
    const nrbf::Object* array = doc.find(v.id);
    if (array == nullptr || array->kind != nrbf::ObjectKind::Array || array->rank != 1) return false;
    Rubyslots slots;
    slots.reserve(array->count);
    for (const nrbf::Value& element : doc.values(*array)) {
        if (element.isNull()) {
            slots.emplace_back();
            continue;
        }
        const auto s = doc.stringAt(element);
        if (!s) return false;
        slots.emplace_back(std::string(*s));
    }
    out = std::move(slots);
    return true;
}

// Member types for streams whose class records leave them out.
bool recordMemberType(std::string_view className, std::string_view memberName, MemberType& out) {
    bool found = false;
    auto look = [&](auto fields) {
        using Fields = decltype(fields);
        if (className != Fields::className) return;
        Fields::each([&](std::string_view name, auto field) {
            if (!found && name == memberName) {
                out = memberTypeOf(field);
                found = true;
            }
        });
    };
    look(RecordFields<Dataplayer>{});
    look(RecordFields<Datasettings>{});
    return found;
}

nrbf::Result<nrbf::Document, StreamError> parse(std::span<const std::uint8_t> bytes) {
    nrbf::DecodeOptions options;
    options.resolver = recordMemberType;
    auto doc = nrbf::decode(bytes, options);
    if (!doc) {
        const auto& e = doc.error();
        return StreamError{StreamError::Kind::Undecodable,
                           e.message + " (at byte " + std::to_string(e.offset) + ")"};
    }
    return std::move(doc).value();
}

std::string describeRoot(const nrbf::Document& doc) {
    const nrbf::Object& root = *doc.root();
    switch (root.kind) {
    case nrbf::ObjectKind::Class:
        return "a " + std::string(doc.className(root));
    case nrbf::ObjectKind::String:
        return "a string";
    case nrbf::ObjectKind::Array:
        return "an array";
    }
    return "something else";
}

template <class Record>
Decoded<Record> fromDocument(const nrbf::Document& doc, std::vector<std::string>* notes) {
    using Fields = RecordFields<Record>;
    const nrbf::Object& root = *doc.root();
    if (root.kind != nrbf::ObjectKind::Class || doc.className(root) != Fields::className)
        return StreamError{StreamError::Kind::OtherRecord, "the stream holds " + describeRoot(doc) +
                                                               ", not a " + std::string(Fields::className)};
    Record record;
    std::size_t hint = 0;
    Fields::each([&](std::string_view name, auto field) {
        const nrbf::Value* v = doc.member(root, name, hint++);
        if (v == nullptr || assign(doc, *v, record.*field)) return;
        if (notes)
            notes->push_back("member " + std::string(name) + " of " + std::string(Fields::className) +
                             " has an unexpected type; it keeps its default");
    });
    return record;
}

template <class Record>
Decoded<Record> decodeOne(std::span<const std::uint8_t> bytes, std::vector<std::string>* notes) {
    auto doc = parse(bytes);
    if (!doc) return doc.error();
    return fromDocument<Record>(doc.value(), notes);
}

} // namespace

void encode(const Dataplayer& record, std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(512);
    RecordWriter(out).write(record);
}

void encode(const Datasettings& record, std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(256);
    RecordWriter(out).write(record);
}

Decoded<Dataplayer> decodeDataplayer(std::span<const std::uint8_t> bytes, std::vector<std::string>* notes) {
    if (auto quick = quickReadDataplayer(bytes)) return std::move(*quick);
    return decodeOne<Dataplayer>(bytes, notes);
}

Decoded<Datasettings> decodeDatasettings(std::span<const std::uint8_t> bytes,
                                         std::vector<std::string>* notes) {
    if (auto quick = quickReadDatasettings(bytes)) return *quick;
    return decodeOne<Datasettings>(bytes, notes);
}

Decoded<AnyRecord> decodeRecord(std::span<const std::uint8_t> bytes, std::vector<std::string>* notes) {
    if (auto quick = quickReadDataplayer(bytes)) return AnyRecord(std::move(*quick));
    if (auto quick = quickReadDatasettings(bytes)) return AnyRecord(*quick);
    return decodeRecordInFull(bytes, notes);
}

Decoded<AnyRecord> decodeRecordInFull(std::span<const std::uint8_t> bytes, std::vector<std::string>* notes) {
    auto doc = parse(bytes);
    if (!doc) return doc.error();
    const nrbf::Object& root = *doc.value().root();
    const std::string_view name = doc.value().className(root);
    if (root.kind == nrbf::ObjectKind::Class && name == RecordFields<Datasettings>::className) {
        auto r = fromDocument<Datasettings>(doc.value(), notes);
        if (!r) return r.error();
        return AnyRecord(std::move(r).value());
    }
    auto r = fromDocument<Dataplayer>(doc.value(), notes);
    if (!r)
        return StreamError{StreamError::Kind::OtherRecord, "the stream holds " + describeRoot(doc.value()) +
                                                               ", neither a Dataplayer nor a Datasettings"};
    return AnyRecord(std::move(r).value());
}

} // namespace lc
