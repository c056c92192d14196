#pragma once
// What a picture file must be before it is decoded: a PNG whose declared size fits the pixel
// budget. The size sits in the file's first bytes, so a small file declaring a huge picture is
// refused before its pixels are unpacked.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A picture file larger than this is not read; the largest shipped one is under 1 MiB.
inline constexpr std::size_t kMaxPictureFileBytes = 32u << 20;
// Pixels of one picture (4096 x 4096); the largest shipped one has about a million.
inline constexpr std::size_t kMaxPicturePixels = 4096u * 4096u;

// Empty when the bytes start as a PNG within the budget, else why not.
std::string pictureProblem(std::string_view bytes);

} // namespace engine
