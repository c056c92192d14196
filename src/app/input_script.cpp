#include "app/input_script.h"

#include "app/bounded_read.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    auto text = readBounded(file, kMaxBytes, "an input script", error);
    if (!text) return std::nullopt;
    return parse(*text, file.string(), error);
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string a, b, c, extra;
        if (!(fields >> a)) continue;
        auto bad = [&](const std::string& why) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (!(fields >> b >> c)) return bad("expected 'FRAME POINTER SPACE [X Y]'");
        std::optional<core::Vec2> at;
        if (std::string x, y; fields >> x) {
            if (!(fields >> y) || (fields >> extra)) return bad("expected 'FRAME POINTER SPACE [X Y]'");
            try {
                size_t ux = 0, uy = 0;
                at = core::Vec2{std::stof(x, &ux), std::stof(y, &uy)};
                if (ux != x.size() || uy != y.size()) return bad("X and Y are numbers");
                if (!std::isfinite(at->x) || !std::isfinite(at->y)) return bad("X and Y are finite numbers");
            } catch (...) {
                return bad("X and Y are numbers");
            }
        }
        long long frame = 0;
        try {
            size_t used = 0;
            frame = std::stoll(a, &used);
            if (used != a.size() || frame < 0) return bad("the frame is a whole number, 0 or more");
        } catch (...) {
            return bad("the frame is a whole number, 0 or more");
        }
        if ((b != "0" && b != "1") || (c != "0" && c != "1")) return bad("POINTER and SPACE are 0 or 1");
        if (!s.changes_.empty() && frame < s.changes_.back().frame)
            return bad("frames must not go backwards");
        const core::Vec2 where = at ? *at : (s.changes_.empty() ? core::Vec2{} : s.changes_.back().at);
        s.changes_.push_back({frame, b == "1", c == "1", where});
    }
    return s;
}

InputChange InputScript::at(long long frame) const {
    // Runs ask for frames in order; the cursor makes that linear.
    if (cursor_ < changes_.size() && changes_[cursor_].frame > frame) cursor_ = 0;
    while (cursor_ + 1 < changes_.size() && changes_[cursor_ + 1].frame <= frame)
        ++cursor_;
    if (changes_.empty() || changes_[cursor_].frame > frame) return {frame, false, false, {}};
    return changes_[cursor_];
}

} // namespace app
