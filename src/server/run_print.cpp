#include "server/run_print.h"

#include <algorithm>
#include <charconv>

namespace server {

namespace {

bool wholeNumber(std::string_view text, std::int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The words after the first of a line: "p=1", "keys=space,escape", ...
struct InputLine {
    std::optional<bool> pointer;
    std::optional<bool> space;
};

bool readInput(std::string_view rest, InputLine& in) {
    while (!rest.empty()) {
        const auto end = rest.find(' ');
        const std::string_view word = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (word.starts_with("p=")) {
            if (word != "p=0" && word != "p=1") return false;
            in.pointer = word == "p=1";
        } else if (word.starts_with("keys=")) {
            // Key names are written with every character but a-z and 0-9 escaped, so "space" is
            // the space key and nothing else.
            std::string_view keys = word.substr(5);
            bool space = false;
            while (!keys.empty()) {
                const auto comma = keys.find(',');
                if (keys.substr(0, comma) == "space") space = true;
                keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
            }
            in.space = space;
        }
    }
    return true;
}

} // namespace

std::optional<RunPrint> readPrint(std::string_view text) {
    if (!text.starts_with("lavaclimb-run ")) return std::nullopt;
    RunPrint print;
    bool pointer = false, space = false, held = false, sawInitial = false;
    std::int64_t frame = 0, start = 0;
    auto apply = [&](const InputLine& in) {
        if (in.pointer) pointer = *in.pointer;
        if (in.space) space = *in.space;
        // The game's button: exactly one of the pointer and the space key.
        const bool now = pointer != space;
        if (now && !held) start = frame;
        if (!now && held) print.holds.push_back({start, frame - start});
        held = now;
    };
    while (!text.empty()) {
        const auto eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        const auto space1 = line.find(' ');
        const std::string_view word = line.substr(0, space1);
        const std::string_view rest =
            space1 == std::string_view::npos ? std::string_view{} : line.substr(space1 + 1);
        InputLine in;
        if (word == "scene") {
            print.scene = rest;
        } else if (word == "frames") {
            if (!wholeNumber(rest, print.frames)) return std::nullopt;
        } else if (word == "initial") {
            if (!readInput(rest, in)) return std::nullopt;
            apply(in);
            sawInitial = true;
        } else if (word.starts_with("+")) {
            std::int64_t after = 0;
            if (!sawInitial || !wholeNumber(word.substr(1), after) || after <= 0 || !readInput(rest, in))
                return std::nullopt;
            frame += after;
            apply(in);
        }
    }
    if (!sawInitial || print.scene.empty()) return std::nullopt;
    return print;
}

std::string RunPrint::holdsText() const {
    std::string out;
    for (const auto& h : holds) {
        if (!out.empty()) out += ' ';
        out += std::to_string(h.start) + "+" + std::to_string(h.length);
    }
    return out;
}

std::optional<std::vector<Hold>> RunPrint::readHolds(std::string_view text) {
    std::vector<Hold> holds;
    while (!text.empty()) {
        const auto end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto plus = word.find('+');
        Hold h;
        if (plus == std::string_view::npos || !wholeNumber(word.substr(0, plus), h.start) ||
            !wholeNumber(word.substr(plus + 1), h.length))
            return std::nullopt;
        holds.push_back(h);
    }
    return holds;
}

std::int64_t RunPrint::mark(const std::string& scene, const Hold& hold) {
    // FNV-1a over the scene and the hold; kept as a signed 64-bit number, as both stores hold one.
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&](std::string_view bytes) {
        for (unsigned char c : bytes)
            h = (h ^ c) * 1099511628211ull;
    };
    add(scene);
    add("\n" + std::to_string(hold.start) + "+" + std::to_string(hold.length));
    return static_cast<std::int64_t>(h);
}

std::vector<std::int64_t> RunPrint::marks() const {
    std::vector<std::int64_t> out;
    out.reserve(holds.size());
    for (const auto& h : holds)
        out.push_back(mark(scene, h));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool RunPrint::copies(const RunPrint& stored) const {
    if (stored.scene != scene) return false;
    // A copy cut short keeps the stored run's holds up to where it ends; the stored run's later
    // holds are not held against it.
    std::size_t within = 0, shared = 0;
    for (const auto& h : stored.holds) {
        if (h.start + h.length > frames) continue;
        ++within;
        if (std::binary_search(holds.begin(), holds.end(), h)) ++shared;
    }
    return within >= kMinHolds && shared * 100 >= within * kSharedPercent;
}

} // namespace server
