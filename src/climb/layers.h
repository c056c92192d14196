#pragma once
// The layers the game's code tests by number, as content/physics.json names them (a test holds the
// two together).

namespace climb {

inline constexpr int kBallLayer = 6;    // "Ball"
inline constexpr int kCameraLayer = 13; // "Camera"

} // namespace climb
