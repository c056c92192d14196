#pragma once
// The tutorial's hint pictures and the ruby screen's sockets: flip-book frames (400 x 300, on
// clear) that show a finger, a gadget and the ball, so the hint display can play what to do; a
// ruby socket the screen tints in its slot's colour; and the reward window's ruby star.

#include "skin_art.h"

#include <vector>

namespace assetgen {

// "Tutorial/thruster0".."3", "Tutorial/flipper0".."2", "Tutorial/magnet0".."2", "Tutorial/socket",
// "Tutorial/star".
std::vector<SkinPicture> tutorialPictures();

} // namespace assetgen
