#pragma once
// The pictures of the carrying and pulling gadgets: pipes, sliders, magnets and suction zones,
// and their effects, in the gadget family of palette.h.

#include "canvas.h"

#include <string>
#include <vector>

namespace assetgen {

struct GadgetPicture {
    std::string path;
    Canvas picture;
};

// Every picture of these gadgets, with the path it is saved under (without ".png").
std::vector<GadgetPicture> gadgetPictures();

} // namespace assetgen
