// Near-copies: two stages whose pieces stand in nearly the same places, mirrored or not, are named,
// with how alike they are; the closest pair is named whatever it scores.
#include "contentcheck/layout_rule.h"

#include <gtest/gtest.h>

using contentcheck::closestPair;
using contentcheck::likeness;
using contentcheck::nearCopyProblems;
using contentcheck::Piece;

namespace {

const std::vector<Piece> kSwingOverFire{{"thruster swing", 0, 8, 0},
                                        {"gadgets/spikes", -3, 14, 0},
                                        {"gadgets/spikes", 3, 14, 0},
                                        {"thruster spin", 0, 16, 0}};

std::vector<Piece> mirrored(std::vector<Piece> pieces) {
    for (Piece& p : pieces) {
        p.x = -p.x;
        p.angle = -p.angle;
    }
    return pieces;
}

} // namespace

TEST(LayoutRule, HowAlikeTwoLayoutsAre) {
    struct Row {
        const char* what;
        std::vector<Piece> other;
        double low, high;
    };
    std::vector<Piece> nudged = kSwingOverFire;
    nudged[1].x += 0.5f;
    nudged[3].y += 1.0f;
    std::vector<Piece> stillTop = kSwingOverFire;
    stillTop[3].kind = "thruster still";
    std::vector<Piece> turned = kSwingOverFire;
    turned[0].angle = 30.0f; // two units' worth of turn
    const Row rows[] = {
        {"the same", kSwingOverFire, 1.0, 1.0},
        {"its mirror image", mirrored(kSwingOverFire), 1.0, 1.0},
        {"a piece or two nudged within reach", nudged, 1.0, 1.0},
        {"a still thruster where the spinner was: thrusters weigh double", stillTop, 0.66, 0.67},
        {"a thruster turned too far", turned, 0.66, 0.67},
        {"nothing alike", {{"gadgets/pipe", 2, 3, 0}}, 0.0, 0.0},
        {"a piece more",
         [] {
             auto p = kSwingOverFire;
             p.push_back({"gadgets/gear", 2, 10, 0});
             return p;
         }(),
         0.92, 0.93},
    };
    for (const Row& row : rows) {
        const double l = likeness(kSwingOverFire, row.other);
        EXPECT_GE(l, row.low) << row.what;
        EXPECT_LE(l, row.high) << row.what;
        EXPECT_DOUBLE_EQ(l, likeness(row.other, kSwingOverFire)) << row.what << ": either way round";
    }
}

TEST(LayoutRule, NearCopiesAreNamedAndTheClosestPairToo) {
    std::vector<Piece> fewer = kSwingOverFire;
    fewer.pop_back();
    const std::map<std::string, std::vector<Piece>> layouts{{"stages/a", kSwingOverFire},
                                                            {"stages/b", mirrored(kSwingOverFire)},
                                                            {"stages/c", {{"gadgets/pipe", 0, 4, 0}}}};
    const auto problems = nearCopyProblems(layouts);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0],
              "stages/a and stages/b: nearly the same layout (1.00 alike; 0.75 or more is a near-copy)");
    const auto closest = closestPair(layouts);
    EXPECT_EQ(closest.a, "stages/a");
    EXPECT_EQ(closest.b, "stages/b");
    EXPECT_DOUBLE_EQ(closest.likeness, 1.0);

    // Below the threshold nothing is a problem, yet the closest pair is still named.
    const std::map<std::string, std::vector<Piece>> apart{{"stages/a", kSwingOverFire}, {"stages/c", fewer}};
    EXPECT_TRUE(
        nearCopyProblems({{"stages/a", kSwingOverFire}, {"stages/c", {{"gadgets/pipe", 0, 4, 0}}}}).empty());
    EXPECT_EQ(closestPair(apart).b, "stages/c");
    EXPECT_TRUE(closestPair({{"stages/a", kSwingOverFire}}).a.empty());
}

TEST(LayoutRule, AStagesLayoutLeavesOutTheFrameEveryStageShares) {
    // Twin jets: walls, out-of-bounds areas, the entry, the goal, a coin and props; one thruster left.
    const auto layout = contentcheck::layoutOf(std::string(LC_CONTENT_DIR) + "/templates/stages/s01.json");
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout[0].kind, "thruster still");
    EXPECT_FLOAT_EQ(layout[0].y, 9.0f);
    // A swing, its fire and a spinner, and a rail by its ends and half way.
    const auto rail = contentcheck::layoutOf(std::string(LC_CONTENT_DIR) + "/templates/stages/s06.json");
    int railPoints = 0, riders = 0;
    for (const Piece& p : rail) {
        railPoints += p.kind.find("spline") != std::string::npos;
        riders += p.kind == "thruster still ride";
    }
    EXPECT_EQ(railPoints, 3);
    EXPECT_EQ(riders, 1);
}
