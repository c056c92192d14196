#pragma once
// The hub's own pictures: the drawn title, the big Play button, the tiles of the icon buttons and
// their icons (white on clear, so a tint colours them), and the plates the run's numbers sit on.

#include "canvas.h"

#include <string>
#include <vector>

namespace assetgen {

struct HubPicture {
    std::string path;
    Canvas picture;
};

// Every hub picture; the title needs the DejaVu Sans Bold font (fonts-dejavu-core) and is left out,
// with a message, without it.
std::vector<HubPicture> hubPictures();

} // namespace assetgen
