#pragma once
// Thrusters, one body per kind, so a still frame tells what each will do: a still one bolted in place,
// one that spins (round, ringed by turning arrows), one that swings (an arc with a stop at each end)
// and one that rides a rail (a carriage with two wheels).

#include "canvas.h"

#include <string>
#include <vector>

namespace assetgen {

struct ThrusterPicture {
    std::string path;
    Canvas picture;
};

// 110 x 110 bodies (1.1 units) and the 50 x 25 nozzle they share.
std::vector<ThrusterPicture> thrusterPictures();

} // namespace assetgen
