#include "core/text_cut.h"

namespace core {

namespace {

// Moves `at` back to the start of the UTF-8 character it lies in.
std::size_t characterEdge(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

} // namespace

std::size_t wrapAt(std::string_view text, std::size_t most) {
    if (text.size() <= most) return text.size();
    const std::size_t space = text.rfind(' ', most);
    // A word broken only when it is longer than a whole row.
    if (space != std::string_view::npos && space > 0) return space;
    return characterEdge(text, most);
}

std::string cutToFit(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    if (most <= 3) return std::string(most, '.');
    std::size_t keep = wrapAt(text, most - 3);
    // A word that ends far from the limit leaves too much room unused: cut inside the next one.
    if (keep + 12 < most - 3) keep = characterEdge(text, most - 3);
    std::string out(text.substr(0, keep));
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out + "...";
}

} // namespace core
