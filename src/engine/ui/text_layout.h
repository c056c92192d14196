#pragma once
// Lays a label out in its rectangle: on one line when it fits, else broken at spaces into as many
// lines as the rectangle holds. The drawer draws what this gives, and the text-fit check of the
// screens measures the same layout, so what is checked is what the player sees.

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The UI font (DejaVu) opened at pixel sizes as they are asked for; closed with the book.
class FontBook {
public:
    FontBook();
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // Null when the font cannot be opened (warned once).
    TTF_Font* font(int pixels, bool bold);

private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool missingReported_ = false;
};

struct TextLayout {
    std::vector<std::string> lines;
    int width = 0;      // the widest line, in pixels
    int lineHeight = 0; // pixels from one line to the next
    int height = 0;     // all lines
    bool fits = true;   // within the width and the height given
};

// Lays `s` out for a box of maxWidth x maxHeight pixels.
TextLayout layoutText(TTF_Font* font, const std::string& s, float maxWidth, float maxHeight);

} // namespace engine
