#include "app/run_file.h"

#include "app/bounded_read.h"
#include "engine/input.h"
#include "platform/base64.h"
#include "state/save_file.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

namespace {

constexpr const char* kMagic = "lavaclimb-run";

std::string hex(std::uint64_t v, int digits = 16) {
    char b[20];
    std::snprintf(b, sizeof b, "%0*llx", digits, static_cast<unsigned long long>(v));
    return b;
}
std::string hexDouble(double d) {
    return hex(std::bit_cast<std::uint64_t>(d));
}
std::string hexFloat(float f) {
    return hex(std::bit_cast<std::uint32_t>(f), 8);
}

bool readHex(std::string_view s, std::uint64_t& out, std::size_t digits) {
    if (s.size() != digits) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && p == s.data() + s.size();
}
bool readDouble(std::string_view s, double& out) {
    std::uint64_t v = 0;
    if (!readHex(s, v, 16)) return false;
    out = std::bit_cast<double>(v);
    return true;
}
bool readFloat(std::string_view s, float& out) {
    std::uint64_t v = 0;
    if (!readHex(s, v, 8)) return false;
    out = std::bit_cast<float>(static_cast<std::uint32_t>(v));
    return true;
}
template <class T> bool readNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Pointer and screen coordinates: pixels, or canvas units scaled, are whole numbers of eighths,
// written in decimal ("270", "-3.125"); anything else (and -0) as its bits in hex after an 'x'.
// The decimal form is read back exactly, without the C library, so every build reads the same bits.
std::string coordinate(float v) {
    const float eighths = v * 8.0f;
    if (!(std::abs(v) < 1048576.0f) || eighths != std::floor(eighths) || (v == 0.0f && std::signbit(v)))
        return "x" + hexFloat(v);
    const long long n = static_cast<long long>(eighths);
    const long long whole = (n < 0 ? -n : n) / 8, part = (n < 0 ? -n : n) % 8;
    std::string out = (n < 0 ? "-" : "") + std::to_string(whole);
    if (part) {
        std::string digits = std::to_string(part * 125);
        digits.insert(0, 3 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        out += "." + digits;
    }
    return out;
}
bool readCoordinate(std::string_view s, float& out) {
    if (!s.empty() && s[0] == 'x') return readFloat(s.substr(1), out);
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    const auto dot = s.find('.');
    const std::string_view wholeText = s.substr(0, dot);
    long long whole = 0, thousandths = 0;
    if (wholeText.empty() || wholeText.size() > 7 || wholeText[0] == '-' || !readNumber(wholeText, whole))
        return false;
    if (dot != std::string_view::npos) {
        std::string digits(s.substr(dot + 1));
        if (digits.empty() || digits.size() > 3 || digits.back() == '0') return false;
        digits.append(3 - digits.size(), '0');
        if (!readNumber(std::string_view(digits), thousandths) || thousandths % 125 != 0) return false;
    }
    const long long eighths = whole * 8 + thousandths / 125;
    if (negative && eighths == 0) return false; // -0 is written in hex
    out = static_cast<float>(negative ? -eighths : eighths) / 8.0f;
    return true;
}

// Key names as SDL gives them may hold spaces and commas ("left shift", ","); everything but
// lower-case letters and digits is written as %XX.
std::string escapeKey(std::string_view k) {
    std::string out;
    for (unsigned char c : k) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += static_cast<char>(c);
        else
            out.append(1, '%').append(hex(c, 2));
    }
    return out;
}
bool unescapeKey(std::string_view s, std::string& out) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        std::uint64_t v = 0;
        if (i + 2 >= s.size() || !readHex(s.substr(i + 1, 2), v, 2)) return false;
        out += static_cast<char>(v);
        i += 2;
    }
    return true;
}

// The fields of an input that differ from `before` (all of them for the initial input).
std::string inputFields(const RunInput& in, const RunInput* before) {
    std::string out;
    if (!before || before->dt != in.dt) out += " dt=" + hexDouble(in.dt);
    if (!before || before->pointer != in.pointer) out += std::string(" p=") + (in.pointer ? "1" : "0");
    // A finger held down moves a little in most frames: each coordinate is written only when it
    // changed, in a few digits.
    if (!before || std::bit_cast<std::uint32_t>(before->at.x) != std::bit_cast<std::uint32_t>(in.at.x))
        out += " x=" + coordinate(in.at.x);
    if (!before || std::bit_cast<std::uint32_t>(before->at.y) != std::bit_cast<std::uint32_t>(in.at.y))
        out += " y=" + coordinate(in.at.y);
    if (!before || before->screen.x != in.screen.x || before->screen.y != in.screen.y)
        out += " screen=" + coordinate(in.screen.x) + "," + coordinate(in.screen.y);
    if (!before || before->keys != in.keys) {
        out += " keys=";
        bool first = true;
        for (const auto& k : in.keys) {
            if (!first) out += ',';
            out += escapeKey(k);
            first = false;
        }
    }
    return out;
}

bool readPair(std::string_view v, core::Vec2& out) {
    const auto comma = v.find(',');
    return comma != std::string_view::npos && readCoordinate(v.substr(0, comma), out.x) &&
           readCoordinate(v.substr(comma + 1), out.y);
}

// Applies "name=value" fields to `in`; false with the reason on a bad one.
bool readInputFields(std::istringstream& fields, RunInput& in, std::string& why) {
    std::string f;
    while (fields >> f) {
        const auto eq = f.find('=');
        if (eq == std::string::npos) return why = "'" + f + "' is not name=value", false;
        const std::string_view name(f.data(), eq), v(f.data() + eq + 1, f.size() - eq - 1);
        if (name == "dt") {
            if (!readDouble(v, in.dt) || !(in.dt >= 0.0 && in.dt <= 1.0))
                return why = "bad frame time", false;
        } else if (name == "p") {
            if (v != "0" && v != "1") return why = "p is 0 or 1", false;
            in.pointer = v == "1";
        } else if (name == "x" || name == "y") {
            float& out = name == "x" ? in.at.x : in.at.y;
            if (!readCoordinate(v, out) || !std::isfinite(out) ||
                std::abs(out) > engine::InputState::kMaxPointer)
                return why = "bad pointer " + std::string(name), false;
        } else if (name == "screen") {
            if (!readPair(v, in.screen) || !std::isfinite(in.screen.x) || !std::isfinite(in.screen.y) ||
                std::abs(in.screen.x) > 1e6f || std::abs(in.screen.y) > 1e6f)
                return why = "bad screen", false;
        } else if (name == "keys") {
            in.keys.clear();
            std::size_t start = 0;
            while (start < v.size()) {
                std::size_t end = v.find(',', start);
                if (end == std::string_view::npos) end = v.size();
                std::string key;
                if (!unescapeKey(v.substr(start, end - start), key) || key.empty() ||
                    key.size() > RunFile::kMaxKeyName)
                    return why = "bad key name", false;
                in.keys.insert(key);
                start = end + 1;
            }
            if (in.keys.size() > RunFile::kMaxKeys) return why = "too many keys held", false;
        } else {
            return why = "unknown field " + std::string(name), false;
        }
    }
    return true;
}

} // namespace

std::string RunFile::encode() const {
    std::ostringstream o;
    o << kMagic << " " << kVersion << "\n";
    o << "simulation " << simulation << "\n";
    o << "content " << content << "\n";
    o << "scene " << scene << "\n";
    o << "seed " << seed << "\n";
    o << "random " << hex(random[0]) << " " << hex(random[1]) << " " << hex(random[2]) << " "
      << hex(random[3]) << "\n";
    o << "clock " << hexDouble(clock.time) << " " << hexDouble(clock.unscaledTime) << " "
      << hexDouble(clock.lag) << " " << hexFloat(clock.timeScale) << " " << clock.frame << "\n";
    o << "comforts " << comforts.tapToggle << " " << comforts.reducedMotion << " " << comforts.rubyShapes
      << "\n";
    o << "frames " << frames << "\n";
    o << "height " << height << "\n";
    if (wallMs >= 0) o << "wall " << wallMs << "\n";
    if (!account.empty()) o << "account " << account << "\n";
    // The line as the game printed it, "summary scene=... state=...".
    if (summary.rfind("summary ", 0) == 0 && summary.find('\n') == std::string::npos) o << summary << "\n";
    for (const auto& [name, bytes] : records)
        o << "record " << name << " " << (bytes.empty() ? "-" : platform::encodeBase64(bytes)) << "\n";
    o << "initial" << inputFields(initial, nullptr) << "\n";
    // Input changes and checkpoints in frame order, a checkpoint after the input of its frame.
    const RunInput* before = &initial;
    long long lastChange = 0;
    auto point = checkpoints.begin();
    for (const auto& [frame, in] : changes) {
        for (; point != checkpoints.end() && point->first < frame; ++point)
            o << "h " << point->first << " " << hex(point->second) << "\n";
        // "+N": N frames after the change before.
        o << "+" << frame - lastChange << inputFields(in, before) << "\n";
        before = &in;
        lastChange = frame;
    }
    for (; point != checkpoints.end(); ++point)
        o << "h " << point->first << " " << hex(point->second) << "\n";
    std::string text = o.str();
    text += "check " + hex(fnv1a(text.data(), text.size())) + "\n";
    return text;
}

std::optional<RunFile> RunFile::parse(const std::string& text, std::string& error) {
    // The checksum first: a damaged file is refused before anything in it is believed.
    if (text.ends_with("\r\n")) {
        error = "Windows line ends (the file was changed on its way here, so it is not the recording)";
        return std::nullopt;
    }
    const auto at = text.rfind("check ");
    std::uint64_t sum = 0;
    if (at == std::string::npos || (at > 0 && text[at - 1] != '\n') || text.size() != at + 23 ||
        text[at + 22] != '\n' || !readHex(std::string_view(text).substr(at + 6, 16), sum, 16)) {
        error = "no checksum at the end (cut short or not a run file)";
        return std::nullopt;
    }
    if (fnv1a(text.data(), at) != sum) {
        error = "the checksum does not match (the file is damaged)";
        return std::nullopt;
    }
    RunFile r;
    std::istringstream lines(text.substr(0, at));
    std::string line;
    int number = 0;
    bool sawInitial = false, sawFrames = false;
    long long last = 0, lastPoint = 0;
    RunInput current;
    while (std::getline(lines, line)) {
        ++number;
        // A stray carriage return would end up in names and in the error line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        if (number == 1) {
            int version = 0;
            if (word != kMagic || !(fields >> version)) return bad("not a run file");
            if (version != kVersion) return bad("a run file of version " + std::to_string(version));
            continue;
        }
        if (word == "simulation") {
            fields >> r.simulation;
        } else if (word == "content") {
            fields >> r.content;
        } else if (word == "scene") {
            std::getline(fields >> std::ws, r.scene);
            if (r.scene.empty() || r.scene.size() > 200) return bad("bad scene name");
        } else if (word == "seed") {
            std::string v;
            if (!(fields >> v) || !readNumber(v, r.seed)) return bad("bad seed");
        } else if (word == "random") {
            for (auto& s : r.random) {
                std::string v;
                if (!(fields >> v) || !readHex(v, s, 16)) return bad("bad random state");
            }
        } else if (word == "clock") {
            std::string t, u, l, s, f;
            if (!(fields >> t >> u >> l >> s >> f) || !readDouble(t, r.clock.time) ||
                !readDouble(u, r.clock.unscaledTime) || !readDouble(l, r.clock.lag) ||
                !readFloat(s, r.clock.timeScale) || !readNumber(f, r.clock.frame) ||
                !std::isfinite(r.clock.time) || !std::isfinite(r.clock.unscaledTime) ||
                !std::isfinite(r.clock.lag) || !std::isfinite(r.clock.timeScale))
                return bad("bad clock");
            // A scene opens with less than one step owed and time running at a sane pace.
            if (r.clock.time < 0 || r.clock.unscaledTime < 0 || r.clock.lag < 0 ||
                r.clock.lag >= engine::Time::kFixedStep || r.clock.timeScale < 0 ||
                r.clock.timeScale > engine::Time::kMaxTimeScale)
                return bad("clock out of range (time not negative, lag under one step, time scale 0 to " +
                           std::to_string(static_cast<int>(engine::Time::kMaxTimeScale)) + ")");
        } else if (word == "comforts") {
            int a = -1, b = -1, c = -1;
            if (!(fields >> a >> b >> c) || a < 0 || a > 1 || b < 0 || b > 1 || c < 0 || c > 1)
                return bad("bad comforts");
            r.comforts = {a == 1, b == 1, c == 1};
        } else if (word == "frames") {
            std::string v;
            if (!(fields >> v) || !readNumber(v, r.frames) || r.frames < 0 || r.frames > kMaxFrames)
                return bad("bad frame count");
            sawFrames = true;
        } else if (word == "height") {
            std::string v;
            if (!(fields >> v) || !readNumber(v, r.height)) return bad("bad height");
        } else if (word == "wall") {
            std::string v;
            if (r.wallMs >= 0 || !(fields >> v) || !readNumber(v, r.wallMs) || r.wallMs < 0)
                return bad("bad wall time");
        } else if (word == "account") {
            if (!r.account.empty() || !(fields >> r.account) || r.account.size() != 16 ||
                r.account.find_first_not_of("0123456789abcdef") != std::string::npos)
                return bad("bad account");
        } else if (word == "summary") {
            r.summary = line;
            if (r.summary.size() > 4096) return bad("summary too long");
        } else if (word == "record") {
            std::string name, data;
            if (!(fields >> name >> data) || (name != "savingplayer.issou" && name != "savingsettings.issou"))
                return bad("bad record");
            std::optional<std::vector<std::uint8_t>> bytes;
            if (data == "-")
                bytes.emplace();
            else if (data.size() <= lc::savefile::kMaxFileBytes * 4 / 3 + 4)
                bytes = platform::decodeBase64(data);
            if (!bytes) return bad("bad record bytes");
            r.records.emplace_back(name, std::move(*bytes));
        } else if (word == "initial") {
            std::string why;
            if (sawInitial || !readInputFields(fields, current, why))
                return bad(sawInitial ? "two initial lines" : why);
            r.initial = current;
            sawInitial = true;
        } else if (word.size() > 1 && word[0] == '+') {
            std::string why;
            long long after = 0;
            if (!sawInitial || !sawFrames) return bad("a frame before the header");
            if (!readNumber(std::string_view(word).substr(1), after) || after < 1 || after > r.frames - last)
                return bad("frames must go up, from 1 to the frame count");
            const long long frame = last + after;
            if (!readInputFields(fields, current, why)) return bad(why);
            r.changes.emplace_back(frame, current);
            last = frame;
        } else if (word == "h") {
            std::string v, sum;
            long long frame = 0;
            std::uint64_t hash = 0;
            if (!sawFrames) return bad("a checkpoint before the header");
            if (!(fields >> v >> sum) || !readNumber(v, frame) || frame <= lastPoint || frame > r.frames ||
                !readHex(sum, hash, 16))
                return bad("checkpoints must go up, from 1 to the frame count, each with its hash");
            r.checkpoints.emplace_back(frame, hash);
            lastPoint = frame;
        } else if (!word.empty()) {
            return bad("unknown line '" + word.substr(0, 20) + "'");
        }
    }
    if (r.simulation.empty() || r.content.empty() || r.scene.empty() || !sawFrames || !sawInitial) {
        error = "the header is incomplete";
        return std::nullopt;
    }
    return r;
}

std::optional<RunFile> RunFile::load(const std::filesystem::path& file, std::string& error) {
    auto text = readBounded(file, kMaxBytes, "a run file", error);
    if (!text) return std::nullopt;
    auto r = parse(*text, error);
    if (!r) error = file.string() + ": " + error;
    return r;
}

bool RunFile::matches(const std::string& s, const std::string& c, std::string& error) const {
    if (simulation != s) {
        error = "recorded by another version of the game's simulation (" + simulation.substr(0, 16) +
                ", this one is " + s + ")";
        return false;
    }
    if (content != c) {
        error = "recorded with other content (" + content.substr(0, 16) + ", this content is " + c + ")";
        return false;
    }
    return true;
}

bool saveRunFile(const std::filesystem::path& file, const RunFile& run, std::string& error) {
    const std::string text = run.encode();
    return lc::savefile::replace(
        file.string(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

} // namespace app
