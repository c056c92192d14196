#include "engine/ui/text_layout.h"

#include "core/log.h"
#include "engine/resources.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

std::filesystem::path fontFile(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::filesystem::path bundled = Resources::root() / "Fonts" / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(bundled, ec)) return bundled;
    return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name;
}

int widthOf(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string word;
    for (char c : s) {
        if (c == ' ') {
            if (!word.empty()) out.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

} // namespace

FontBook::FontBook() {
    if (!TTF_WasInit()) TTF_Init();
}

FontBook::~FontBook() {
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* FontBook::font(int pixels, bool bold) {
    pixels = std::clamp(pixels, 4, 400);
    auto key = std::make_pair(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile(bold).string().c_str(), pixels);
    if (!f && !missingReported_) {
        core::log::warning("No font " + fontFile(bold).string() + ": text is not drawn");
        missingReported_ = true;
    }
    fonts_[key] = f;
    return f;
}

TextLayout layoutText(TTF_Font* font, const std::string& s, float maxWidth, float maxHeight) {
    TextLayout out;
    if (!font || s.empty()) return out;
    out.lineHeight = TTF_FontHeight(font);
    const int one = widthOf(font, s);
    // A label that fits on one line, or has room for no second one, stays on one line.
    if (one <= maxWidth || maxHeight < 2.0f * static_cast<float>(TTF_FontLineSkip(font))) {
        out.lines = {s};
        out.width = one;
    } else {
        out.lineHeight = TTF_FontLineSkip(font);
        std::string line;
        for (const std::string& w : words(s)) {
            const std::string longer = line.empty() ? w : line + " " + w;
            if (!line.empty() && widthOf(font, longer) > maxWidth) {
                out.lines.push_back(line);
                line = w;
            } else {
                line = longer;
            }
        }
        if (!line.empty()) out.lines.push_back(line);
        for (const auto& l : out.lines)
            out.width = std::max(out.width, widthOf(font, l));
    }
    out.height = out.lineHeight * static_cast<int>(out.lines.size());
    if (out.lines.size() == 1) out.height = TTF_FontHeight(font);
    out.fits = out.width <= maxWidth + 0.5f && out.height <= maxHeight + 0.5f;
    return out;
}

} // namespace engine
