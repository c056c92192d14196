// Every piece the game registers is placed where a player meets it: on an entity of a scene, or of
// a template a scene reaches as an instance or by name in a setting; the pieces only the code adds
// are let through.
#include "contentcheck/placement_rule.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using contentcheck::unplacedProblems;

namespace {

class PlacementRule : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lc-placement-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates" / "pieces");
        // The scene places a spawner whose template names the drop; the pool is placed by nobody.
        write("scenes/Run.json", R"({"entities": [{"name": "Pad", "components": [{"type": "Spawner",
            "tospawn": "pieces/drop"}]}, {"template": "pieces/door"}]})");
        write("templates/pieces/drop.json", R"({"components": [{"type": "lavafaille"}]})");
        write("templates/pieces/door.json", R"({"components": [{"type": "door"}]})");
        write("templates/pieces/pool.json", R"({"components": [{"type": "Ondown"}]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    fs::path dir;
};

} // namespace

TEST_F(PlacementRule, PiecesReachedByInstanceOrSettingArePlaced) {
    EXPECT_TRUE(unplacedProblems(dir, {"Spawner", "lavafaille", "door"}).empty());
}

TEST_F(PlacementRule, APieceOnlyInAnUnreachedTemplateIsNamed) {
    const auto problems = unplacedProblems(dir, {"Spawner", "Ondown", "Goal"});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("'Ondown' is placed in no scene"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("'Goal'"), std::string::npos) << problems[1];
}

TEST_F(PlacementRule, PiecesTheCodeAddsAreLetThrough) {
    EXPECT_TRUE(unplacedProblems(dir, {"clone", "scenelink"}).empty());
}
