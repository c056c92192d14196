#pragma once
// The shop's skins: six ball skins (200 x 200) and seven flipper skins (520 x 60), drawn in the
// run's style: a dark outline of the skin's own colour, shaded toward the foot, a gloss on top.

#include "canvas.h"

#include <string>
#include <vector>

namespace assetgen {

struct SkinPicture {
    std::string path; // resource path, "Skins/Ball/..." or "Skins/Flip/..."
    Canvas picture;
};

std::vector<SkinPicture> skinPictures();

} // namespace assetgen
