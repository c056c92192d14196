#pragma once
// Cuts a line of text to a length a label holds: at the end of a word near the limit when there is
// one, with "..." after what is left, never inside a UTF-8 character.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// `text` as it is when it has at most `most` bytes, else cut to at most `most` bytes with "...".
std::string cutToFit(std::string_view text, std::size_t most);

// The length of the longest start of `text` of at most `most` bytes that ends before a space (or
// at the end); `most` itself, at a character's edge, when no space lies within it.
std::size_t wrapAt(std::string_view text, std::size_t most);

} // namespace core
