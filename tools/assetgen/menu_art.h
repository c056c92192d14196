#pragma once
// The menu screens' own pictures: the ruby screen's shelf and sockets, the credits' link mark.

#include "canvas.h"

#include <string>
#include <vector>

namespace assetgen {

struct MenuPicture {
    std::string path;
    Canvas picture;
};

std::vector<MenuPicture> menuPictures();

} // namespace assetgen
