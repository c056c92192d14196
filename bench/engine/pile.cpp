#include "pile.h"

namespace bench {

std::vector<PileBody> pileBodies() {
    std::vector<PileBody> out;
    constexpr int kColumns = 20;
    for (int i = 0; i < kPileBodies; ++i) {
        const int row = i / kColumns, column = i % kColumns;
        // Odd rows sit half a gap over, so the pile tumbles instead of stacking in columns.
        const float x = -11.4f + 1.2f * static_cast<float>(column) + (row % 2 ? 0.5f : 0.0f);
        const float y = 1.5f + 1.2f * static_cast<float>(row);
        out.push_back({{x, y}, (i % 2) == 0});
    }
    return out;
}

std::vector<PileWall> pileWalls() {
    return {{{0, -0.5f}, {30, 1}}, {{-13, 15}, {1, 30}}, {{13.5f, 15}, {1, 30}}};
}

} // namespace bench
