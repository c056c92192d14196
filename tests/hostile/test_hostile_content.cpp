// Hostile content: each case spoils a copy of the game's content and must end in one line naming
// the file, the JSON path and the rule (the game and the checker exit 2), or, for a value that is
// only unusual, in a warning and a safe value (the game runs; the checker reports the warning).

#include "contentcheck/content_check.h"
#include "engine/json_file.h"
#include "engine/load_error.h"
#include "hostile_support.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace hostile {
namespace {

namespace fs = std::filesystem;

std::string scene(const std::string& entities, const std::string& more = "") {
    return R"({)" + more + R"("entities": [)" + entities + "]}";
}
std::string entity(const std::string& keys) {
    return R"({"name": "Thing", )" + keys + "}";
}
std::string component(const std::string& type, const std::string& fields) {
    return entity(R"("components": [{"type": ")" + type + R"(", )" + fields + "}]");
}
// Templates t0 > t1 > ... > t(n-1), each placing the next as its child.
void templateChain(const Sandbox& box, const std::string& stem, int n, int copies) {
    for (int i = 0; i < n; ++i) {
        std::string children;
        for (int k = 0; i + 1 < n && k < copies; ++k)
            children += std::string(k ? ", " : "") + R"({"template": "hostile/)" + stem +
                        std::to_string(i + 1) + R"("})";
        box.write("templates/hostile/" + stem + std::to_string(i) + ".json",
                  R"({"name": "T", "children": [)" + children + "]}");
    }
}

// Templates l0 > l1 > l2: l0 and l1 place the next one `copies` times, l2 holds `leaf`'s components.
void componentChain(const Sandbox& box, const std::string& stem, int copies, const std::string& leaf) {
    for (int i = 0; i < 2; ++i) {
        std::string children;
        for (int k = 0; k < copies; ++k)
            children += std::string(k ? ", " : "") + R"({"template": "hostile/)" + stem +
                        std::to_string(i + 1) + R"("})";
        box.write("templates/hostile/" + stem + std::to_string(i) + ".json",
                  R"({"name": "T", "children": [)" + children + "]}");
    }
    box.write("templates/hostile/" + stem + "2.json", R"({"name": "L", "components": [)" + leaf + "]}");
}
std::string repeated(int n, const std::string& item) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? ", " : "") + item;
    return out;
}
std::string squarePoints(int n) {
    std::string points;
    for (int i = 0; i < n; ++i)
        points += (i ? ", [" : "[") + std::to_string(i % 7) + ", " + std::to_string(i / 7) + "]";
    return points;
}

struct Case {
    const char* name;
    std::function<void(const Sandbox&)> make; // writes scenes/Hostile.json and what it needs
    const char* file;                         // how the named file ends
    std::string path;                         // the JSON path named (its start, for deep ones)
    const char* rule;                         // a fragment of the message
    bool warning = false;                     // only unusual: a warning and a safe value
    bool checkerSees = true;                  // the checker lists the file (it skips folders)
    const char* scene = "Hostile";            // the scene the game opens
};

void hostileScene(const Sandbox& box, const std::string& text) {
    box.write("scenes/Hostile.json", text);
}

const Case kCases[] = {
    {"ATemplateIncludingItself",
     [](const Sandbox& b) {
         b.write("templates/hostile/self.json",
                 R"({"name": "Self", "children": [{"template": "hostile/self"}]})");
         hostileScene(b, scene(R"({"template": "hostile/self"})"));
     },
     "templates/hostile/self.json", "/children/0/template", "includes itself"},
    {"TemplatesIncludingEachOther",
     [](const Sandbox& b) {
         b.write("templates/hostile/a.json", R"({"name": "A", "children": [{"template": "hostile/b"}]})");
         b.write("templates/hostile/b.json", R"({"name": "B", "children": [{"template": "hostile/a"}]})");
         hostileScene(b, scene(R"({"template": "hostile/a"})"));
     },
     "templates/hostile/a.json", "/children/0/template", "includes itself"},
    {"ATemplateNamingItselfInASetting",
     [](const Sandbox& b) {
         b.write("templates/hostile/selfspawn.json",
                 R"({"name": "S", "components": [{"type": "Spawner", "tospawn": "hostile/selfspawn"}]})");
         hostileScene(b, scene(R"({"template": "hostile/selfspawn"})"));
     },
     "templates/hostile/selfspawn.json", "/components/0/tospawn", "includes itself"},
    {"TemplatesNamingEachOtherInSettings",
     [](const Sandbox& b) {
         b.write("templates/hostile/cyca.json",
                 R"({"name": "A", "components": [{"type": "Spawner", "tospawn": "hostile/cycb"}]})");
         b.write("templates/hostile/cycb.json",
                 R"({"name": "B", "components": [{"type": "Bottle", "water": "hostile/cyca"}]})");
         hostileScene(b, scene(R"({"template": "hostile/cyca"})"));
     },
     "templates/hostile/cyc", "/components/0/", "includes itself: hostile/cyc"},
    {"ASettingNamingTheTemplateThatPlacesIt",
     [](const Sandbox& b) {
         b.write("templates/hostile/outer.json",
                 R"({"name": "O", "children": [{"template": "hostile/inner"}]})");
         b.write("templates/hostile/inner.json",
                 R"({"name": "I", "components": [{"type": "Spawner", "tospawn": "hostile/outer"}]})");
         hostileScene(b, scene(R"({"template": "hostile/outer"})"));
     },
     "templates/hostile/", "/", "includes itself"},
    {"TemplatesMultiplyingPastTheComponentLimit",
     [](const Sandbox& b) {
         componentChain(b, "c", 40, repeated(80, R"({"type": "SpriteRenderer"})")); // 128,000 components
         hostileScene(b, scene(R"({"template": "hostile/c0"})"));
     },
     "templates/hostile/c", "/components/", "more than 100000 components in one scene or template"},
    {"TemplatesMultiplyingPastThePointLimit",
     [](const Sandbox& b) {
         componentChain(b, "p", 40,
                        R"({"type": "PolygonCollider", "paths": [[)" + squarePoints(2000) + "]]}");
         hostileScene(b, scene(R"({"template": "hostile/p0"})"));
     },
     "templates/hostile/p", "/components/0", "more than 2000000 values"},
    {"ALineOf5000Points",
     [](const Sandbox& b) {
         hostileScene(b, scene(component("LineRenderer", R"("points": [)" + squarePoints(5000) + "]")));
     },
     "scenes/Hostile.json", "/entities/0/components/0/points", "a line has at most 4096 points"},
    {"ChildrenNested100000Deep",
     [](const Sandbox& b) { hostileScene(b, scene(nested(100'000, R"({"children": [)", "{}", "]}"))); },
     "scenes/Hostile.json", "/entities/0/children/0/children/0/children", "nested deeper than 64 levels"},
    {"AnArrayNestedAMillionDeep",
     [](const Sandbox& b) {
         hostileScene(b, scene(entity(R"("position": )" + nested(1'000'000, "[", "0", "]"))));
     },
     "scenes/Hostile.json", "/entities/0/position/0/0/0", "nested deeper than 64 levels"},
    {"ANumberNoDoubleHolds", [](const Sandbox& b) { hostileScene(b, scene(entity(R"("rotation": 1e400)"))); },
     "scenes/Hostile.json", "/entities/0/rotation", "number overflow"},
    {"APositionOf1e300",
     [](const Sandbox& b) { hostileScene(b, scene(entity(R"("position": [1e300, 0])"))); },
     "scenes/Hostile.json", "/entities/0/position/0", "out of range: numbers are within"},
    {"APositionBeyondThePhysics",
     [](const Sandbox& b) { hostileScene(b, scene(entity(R"("position": [0, 1000000])"))); },
     "scenes/Hostile.json", "/entities/0/position/1", "a position is within"},
    {"AHugeScale", [](const Sandbox& b) { hostileScene(b, scene(entity(R"("scale": 1e5)"))); },
     "scenes/Hostile.json", "/entities/0/scale", "a scale is within"},
    {"ASplineResOfIntMax",
     [](const Sandbox& b) { hostileScene(b, scene(component("spline", R"("res": 2147483647)"))); },
     "scenes/Hostile.json", "/entities/0/components/0/res",
     "res is the number of segments of the line, 1 to 1000"},
    {"ASplineResOf1e5",
     [](const Sandbox& b) { hostileScene(b, scene(component("spline", R"("res": 1e5)"))); },
     "scenes/Hostile.json", "/entities/0/components/0/res", "res is the number of segments"},
    {"AnIntegerThatWouldWrap",
     [](const Sandbox& b) {
         hostileScene(b, scene(component("SpriteRenderer", R"("sortingOrder": 3000000000)")));
     },
     "scenes/Hostile.json", "/entities/0/components/0/sortingOrder",
     "out of range: a whole number from -2147483648"},
    {"ALavaSpeedOf1e300",
     [](const Sandbox& b) { hostileScene(b, scene(component("Lava", R"("Speed": 1e300)"))); },
     "scenes/Hostile.json", "/entities/0/components/0/Speed", "out of range"},
    {"GravityOf1e30", [](const Sandbox& b) { hostileScene(b, scene("", R"("gravity": [0, 1e30], )")); },
     "scenes/Hostile.json", "/gravity/1", "out of range"},
    {"CalmThatIsNotABool", [](const Sandbox& b) { hostileScene(b, scene("", R"("calm": "yes", )")); },
     "scenes/Hostile.json", "/calm", "expected true or false"},
    {"ALayerThatWouldWrapToAGoodOne",
     [](const Sandbox& b) { hostileScene(b, scene(entity(R"("layer": 4294967302)"))); },
     "scenes/Hostile.json", "/entities/0/layer", "unknown layer"},
    {"AnInstanceOfNoTemplate", [](const Sandbox& b) { hostileScene(b, scene(R"({"template": null})")); },
     "scenes/Hostile.json", "/entities/0/template", "an instance needs a template name"},
    {"TemplatesNested20Deep",
     [](const Sandbox& b) {
         templateChain(b, "t", 20, 1);
         hostileScene(b, scene(R"({"template": "hostile/t0"})"));
     },
     "templates/hostile/t", "/children/0/template", "templates nested more than 16 deep"},
    {"TemplatesMultiplyingPastTheEntityLimit",
     [](const Sandbox& b) {
         templateChain(b, "m", 4, 40); // 40 x 40 x 40 entities
         hostileScene(b, scene(R"({"template": "hostile/m0"})"));
     },
     "templates/hostile/m", "/", "more than 50000 entities in one scene or template"},
    {"AnOutlineOf5000Points",
     [](const Sandbox& b) {
         std::string points;
         for (int i = 0; i < 5000; ++i)
             points += (i ? ", [" : "[") + std::to_string(i % 7) + ", " + std::to_string(i / 7) + "]";
         hostileScene(b, scene(component("PolygonCollider", R"("paths": [[)" + points + "]]")));
     },
     "scenes/Hostile.json", "/entities/0/components/0/paths/0", "an outline has at most 4096 points"},
    {"TextThatIsNotUtf8", [](const Sandbox& b) { hostileScene(b, scene(entity("\"tag\": \"\xff\xfe\""))); },
     "scenes/Hostile.json", "/entities/0/tag", "not valid JSON"},
    {"AFileOver16MiB",
     [](const Sandbox& b) {
         hostileScene(b, "");
         fs::resize_file(b.content() / "scenes/Hostile.json", (16u << 20) + 1); // sparse: costs no disk
     },
     "scenes/Hostile.json", "/", "larger than 16777216 bytes"},
    {"ASceneThatIsAFolder",
     [](const Sandbox& b) { fs::create_directories(b.content() / "scenes/Hostile.json"); },
     "scenes/Hostile.json", "/", "not a regular file", false, false},
    {"ATemplateThatIsALinkToItself",
     [](const Sandbox& b) {
         fs::create_directories(b.content() / "templates/hostile");
         fs::create_symlink("loop.json", b.content() / "templates/hostile/loop.json");
         hostileScene(b, scene(R"({"template": "hostile/loop"})"));
     },
     "templates/hostile/loop.json", "/entities/0/template", "cannot be read"},
    {"ASceneThatIsAFifo",
     [](const Sandbox& b) { ASSERT_EQ(::mkfifo((b.content() / "scenes/Hostile.json").c_str(), 0644), 0); },
     "scenes/Hostile.json", "/", "not a regular file", false, false},
    // Only unusual: a warning and the nearest sensible value.
    {"ABallRadiusOfMinus5",
     [](const Sandbox& b) {
         const fs::path ball = b.content() / "templates/climb/ball.json";
         std::ifstream in(ball);
         std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         const auto at = text.find(R"("radius": 0.35)");
         ASSERT_NE(at, std::string::npos) << "the ball's radius moved";
         b.write("templates/climb/ball.json", text.replace(at, 14, R"("radius": -5)"));
     },
     "templates/climb/ball.json", "/components/1/radius", "-5 is outside 0.01 to 1000; using 0.01", true,
     true, "Volcano"},
    {"NegativeDamping",
     [](const Sandbox& b) { hostileScene(b, scene(component("RigidBody", R"("linearDamping": -1)"))); },
     "scenes/Hostile.json", "/entities/0/components/0/linearDamping", "-1 is outside 0 to 1000; using 0",
     true},
    {"ALavaSpeedOfZero", [](const Sandbox& b) { hostileScene(b, scene(component("Lava", R"("Speed": 0)"))); },
     "scenes/Hostile.json", "/entities/0/components/0/Speed", "0 is outside 0.1 to 1000; using 0.1", true},
    {"ParticlesLoopingEveryNanosecond",
     [](const Sandbox& b) {
         hostileScene(b, scene(component("ParticleSystem", R"("duration": 1e-9, "looping": true)")));
     },
     "scenes/Hostile.json", "/entities/0/components/0/duration", "1e-09 is outside 0.01 to 1000; using 0.01",
     true},
    {"ACameraOfNoSize",
     [](const Sandbox& b) { hostileScene(b, scene(component("Camera", R"("orthographicSize": 0)"))); },
     "scenes/Hostile.json", "/entities/0/components/0/orthographicSize",
     "0 is outside 0.01 to 100000; using 0.01", true},
    {"AHingeHoldingItsOwnBody",
     [](const Sandbox& b) {
         hostileScene(b, scene(entity(R"("components": [{"type": "RigidBody"},
                                        {"type": "HingeJoint", "connectedBody": "Thing"}])")));
     },
     "scenes/Hostile.json", "/entities/0/components/1", "the connected body is the joint's own body", true},
    {"StrongGravity", [](const Sandbox& b) { hostileScene(b, scene("", R"("gravity": [0, -5000], )")); },
     "scenes/Hostile.json", "/gravity/1", "-5000 is outside -1000 to 1000; using -1000", true},
};

class HostileContent : public ::testing::TestWithParam<Case> {
protected:
    // Whether a line names the case's file, path and rule.
    static bool names(const std::string& line, const Case& c) {
        return line.find(c.file) != std::string::npos && line.find("at " + c.path) != std::string::npos &&
               line.find(c.rule) != std::string::npos;
    }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }
};

TEST_P(HostileContent, TheLoaderRefusesOrWarnsNamingTheFilePathAndRule) {
    const Case& c = GetParam();
    Sandbox box;
    c.make(box);
    if (!c.checkerSees) {
        // The checker lists regular files only: ask the loader's reader itself.
        try {
            engine::readContentJson(box.content() / c.file, "scene");
            ADD_FAILURE() << "read";
        } catch (const engine::LoadError& e) {
            EXPECT_TRUE(names(e.what(), c)) << e.what();
        }
        return;
    }
    const contentcheck::Report r = contentcheck::checkContent(box.content(), LC_ASSETS_DIR);
    bool found = false;
    for (const std::string& p : r.problems)
        found = found || names(p, c);
    EXPECT_TRUE(found) << ::testing::PrintToString(r.problems);
    EXPECT_EQ(r.refused, !c.warning);
}

TEST_P(HostileContent, TheGameAndTheCheckerExitWithOneLine) {
    const Case& c = GetParam();
    Sandbox box;
    c.make(box);
    const Outcome game = runGame(box, std::string("--scene ") + c.scene);
    const std::vector<std::string> out = lines(game.output);
    if (c.warning) {
        EXPECT_EQ(game.code, 0) << game.output;
        bool warned = false;
        for (const std::string& l : out)
            warned = warned || (l.starts_with("[warning]") && names(l, c));
        EXPECT_TRUE(warned) << game.output;
    } else {
        EXPECT_EQ(game.code, 2) << game.output;
        ASSERT_EQ(out.size(), 1u) << game.output;
        EXPECT_TRUE(out[0].starts_with("lavaclimb: ")) << out[0];
        EXPECT_TRUE(names(out[0], c)) << out[0];
    }
    if (c.checkerSees) {
        EXPECT_EQ(runCheck(box).code, c.warning ? 1 : 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileContent, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileContent, AStageOf10000CoinsLoadsAndRuns) {
    Sandbox box;
    std::string coins;
    for (int i = 0; i < 10'000; ++i)
        coins += std::string(i ? ", " : "") + R"({"template": "gadgets/coin", "position": [)" +
                 std::to_string(i % 100 - 50) + ", " + std::to_string(i / 100) + "]}";
    box.write("scenes/Hostile.json", scene(coins));
    const Outcome game = runGame(box, "--scene Hostile");
    EXPECT_EQ(game.code, 0) << game.output.substr(0, 2000);
    EXPECT_NE(game.output.find("summary scene=Hostile"), std::string::npos) << game.output.substr(0, 2000);
}

} // namespace
} // namespace hostile

namespace hostile {
namespace {

// Content the game takes, built or drawn in a way that once cost minutes (or an abort): each must
// play its frames and draw its picture; the run's time limit turns a hang into a failure.
struct Heavy {
    const char* name;
    std::function<void(const Sandbox&)> make; // writes scenes/Hostile.json and what it needs
};

std::string camera() {
    return R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
               "components": [{"type": "Camera", "orthographicSize": 10}]})";
}

// Two small templates each nesting 30 entities, the second placed at the first's deepest one.
void deepNesting(const Sandbox& b) {
    const std::string leaf = R"({"name": "Leaf", "position": [0.1, 0.1],
        "components": [{"type": "SpriteRenderer", "sprite": "Pieces/spawner"}]})";
    b.write("templates/hostile/deepb.json",
            nested(30, R"({"name": "B", "position": [0.01, 0], "children": [)", leaf, "]}"));
    b.write("templates/hostile/deepa.json",
            nested(30, R"({"name": "A", "position": [0.01, 0], "children": [)",
                   R"({"template": "hostile/deepb"})", "]}"));
    b.write("scenes/Hostile.json", scene(camera() + R"(, {"template": "hostile/deepa"})"));
}

const Heavy kHeavy[] = {
    {"NestingSixtyDeepAcrossTwoTemplates", deepNesting},
    {"ATiledSpriteOverAHugeArea",
     [](const Sandbox& b) {
         b.write(
             "scenes/Hostile.json",
             scene(camera() + ", " +
                   component(
                       "SpriteRenderer",
                       R"("sprite": "Pieces/spawner", "drawMode": "tiled", "size": [9000000, 9000000])")));
     }},
    {"ALineWithAMillionTextureRepeats",
     [](const Sandbox& b) {
         b.write(
             "scenes/Hostile.json",
             scene(camera() + ", " + component("LineRenderer", R"("points": [[-5, 0], [5, 0], [90000, 90000]],
                                 "textureMode": "tile", "textureScale": [1000000, 1],
                                 "textures": {"_MainTex": "Pieces/spawner"})")));
     }},
    {"AHugeFileBesideTheContent",
     [](const Sandbox& b) {
         b.write("scenes/Hostile.json", scene(camera()));
         b.write("notes/huge.bin", "x");
         fs::resize_file(b.content() / "notes/huge.bin", 8ull << 30); // sparse: costs no disk
     }},
};

class HeavyContent : public ::testing::TestWithParam<Heavy> {};

TEST_P(HeavyContent, PlaysAndDrawsItsFrames) {
    Sandbox box;
    GetParam().make(box);
    const fs::path shot = box.root() / "shot.png";
    const Outcome game = runGame(box, "--scene Hostile --screenshot " + shot.string());
    EXPECT_EQ(game.code, 0) << game.output.substr(0, 2000);
    EXPECT_TRUE(fs::is_regular_file(shot));
}

INSTANTIATE_TEST_SUITE_P(Cases, HeavyContent, ::testing::ValuesIn(kHeavy),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hostile

namespace hostile {
namespace {

// The bot ends on content the game refuses as the game does: one line, exit 2, never an abort.
TEST(HostileTools, TheBotRefusesBrokenContentWithOneLine) {
    Sandbox box;
    box.write("scenes/Hostile.json", R"({"entities": [{"template": "hostile/none"}]})");
    const Outcome bot = run(LC_CLIMBBOT_BINARY,
                            "--scene Hostile --seeds 1 --frames 3 --content-dir " + box.content().string());
    EXPECT_EQ(bot.code, 2) << bot.output;
    EXPECT_NE(bot.output.find("climbbot: "), std::string::npos) << bot.output;
    EXPECT_NE(bot.output.find("hostile/none"), std::string::npos) << bot.output;
}

} // namespace
} // namespace hostile
