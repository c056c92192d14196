#include "engine/json_file.h"

#include "core/regular_file.h"
#include "engine/limits.h"
#include "engine/load_error.h"

#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// A first pass over the text that builds nothing: it stops at the first container nested too deep
// or the first syntax error, and knows the JSON path of either. The parser itself keeps no stack
// of its own, but every later walk over the values (building, quoting) recurses, so depth is
// checked before any of that.
class DepthCheck : public json::json_sax_t {
public:
    bool null() override { return element(); }
    bool boolean(bool) override { return element(); }
    bool number_integer(json::number_integer_t) override { return element(); }
    bool number_unsigned(json::number_unsigned_t) override { return element(); }
    bool number_float(json::number_float_t, const json::string_t&) override { return element(); }
    bool string(json::string_t&) override { return element(); }
    bool binary(json::binary_t&) override { return element(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(json::string_t& k) override {
        frames_.back().key = k;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // The library's own words, without its "[json.exception.parse_error.101]" prefix.
        std::string what = e.what();
        if (auto end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos)
            what.erase(0, end + 2);
        error = "not valid JSON: " + what;
        return false;
    }

    std::string pointer() const {
        std::string p;
        for (const Frame& f : frames_) {
            if (f.array && f.index < 0) break;
            p += '/';
            p += f.array ? std::to_string(f.index) : pointerSegment(f.key);
        }
        return p;
    }
    std::string error;

private:
    struct Frame {
        bool array;
        long long index = -1;
        std::string key;
    };
    bool element() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    bool open(bool array) {
        element();
        if (static_cast<int>(frames_.size()) >= limits::kMaxJsonDepth) {
            error = "nested deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels";
            return false;
        }
        frames_.push_back({array, -1, {}});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }
    std::vector<Frame> frames_;
};

void quote(const json& v, int depth, std::string& out) {
    if (out.size() > limits::kMaxQuotedChars) return;
    if (v.is_array() || v.is_object()) {
        const bool array = v.is_array();
        if (v.empty() || depth >= 2) {
            out += array ? (v.empty() ? "[]" : "[...]") : (v.empty() ? "{}" : "{...}");
            return;
        }
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= limits::kMaxQuotedChars; ++it) {
            if (!first) out += ", ";
            first = false;
            if (!array) out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ": ";
            quote(*it, depth + 1, out);
        }
        out += array ? ']' : '}';
        return;
    }
    out += v.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace

std::string pointerSegment(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string brief(const json& value) {
    std::string out;
    quote(value, 0, out);
    if (out.size() > limits::kMaxQuotedChars) {
        size_t cut = limits::kMaxQuotedChars;
        // Never cut a character of several bytes in two.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
        out += "...";
    }
    return out;
}

json parseContentJson(const std::string& text, const std::string& name) {
    DepthCheck check;
    if (!json::sax_parse(text, &check)) throw LoadError(name, check.pointer(), check.error);
    return json::parse(text);
}

json readContentJson(const std::filesystem::path& file, const std::string& what) {
    core::FileRead r = core::readRegularFile(file, limits::kMaxContentFileBytes);
    switch (r.status) {
    case core::FileStatus::Ok:
        return parseContentJson(r.bytes, file.string());
    case core::FileStatus::Missing:
        throw LoadError(file.string(), "", what + " not found");
    case core::FileStatus::NotRegular:
        throw LoadError(file.string(), "", "not a regular file");
    case core::FileStatus::TooLarge:
        throw LoadError(file.string(), "",
                        "larger than " + std::to_string(limits::kMaxContentFileBytes) +
                            " bytes, the most a content file may hold");
    case core::FileStatus::Failed:
        break;
    }
    throw LoadError(file.string(), "", what + " cannot be read");
}

} // namespace engine
