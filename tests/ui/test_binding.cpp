/*
 * Checks that user interface controls described in JSON reach the operations they name on a
 * behaviour. The fixture registers Panel and its operations, writes a small scene to a temporary
 * folder, and lets a real Engine load it. One test then drives the controls and reads what Panel
 * recorded; the other rewrites the scene with one broken binding at a time and expects loading to
 * throw. The scene file has to be written before openScene, and the names in the JSON have to
 * match those given to the registry.
 */
#include "engine/engine.h"
#include "engine/load_error.h"
#include "engine/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A settings-like behaviour that controls call by name.
struct Panel : Behaviour {
    int played = 0;
    // The starting values differ from what the test sends, so an operation that was not called
    // shows up as -1 or false.
    float music = -1.0f;
    bool automatic = false;
    int rate = -1;
    int downs = 0, ups = 0;
    void Play() { ++played; }
    void Music(float v) { music = v; }
    void Auto(bool on) { automatic = on; }
    void Rate(int r) { rate = r; }
    void Down() { ++downs; }
    void Up() { ++ups; }
};

struct BindingTest : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "lavaclimb_ui_binding";
    Registry registry;

    BindingTest() {
        // These strings are the names a binding uses. The operations cover the parameter kinds a
        // control can feed: none, float, bool and int.
        registry.add<Panel>("Panel")
            .operation("Play", &Panel::Play)
            .operation("Music", &Panel::Music)
            .operation("Auto", &Panel::Auto)
            .operation("Rate", &Panel::Rate)
            .operation("Down", &Panel::Down)
            .operation("Up", &Panel::Up);
        std::filesystem::create_directories(dir / "scenes");
        // The constructor runs again for each test, so the file may already be there; without
        // overwrite_existing the copy would throw.
        std::filesystem::copy_file(std::filesystem::path(LC_CONTENT_DIR) / "physics.json",
                                   dir / "physics.json", std::filesystem::copy_options::overwrite_existing);
    }
    // The text goes unchanged into the canvas's children array, so callers put the commas between
    // controls themselves. The temporary stream truncates any earlier scene and closes at the end
    // of the statement, so the file is complete before an engine reads it.
    void writeScene(const std::string& controls) {
        std::ofstream(dir / "scenes/Ui.json") << R"({"entities": [
            {"name": "Settings", "components": [{"type": "Panel"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)"
                                              << controls << "]}]}";
    }
    // The component is raw JSON too, added after a UiRect and an Image that are given no fields of
    // their own.
    static std::string control(const std::string& name, const std::string& component) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "UiRect"}, {"type": "Image"}, )" +
               component + "]}";
    }
};

} // namespace

TEST_F(BindingTest, ControlsCallTheirBoundOperationsWithTheirValues) {
    writeScene(
        control(
            "Play",
            R"({"type": "Button", "onClick": [{"target": "/Settings", "behaviour": "Panel", "operation": "Play"}]})") +
        "," +
        control(
            "Music",
            R"({"type": "Slider", "onValueChanged": [{"target": "/Settings", "behaviour": "Panel", "operation": "Music"}]})") +
        "," +
        control(
            "Auto",
            R"({"type": "Toggle", "onValueChanged": [{"target": "/Settings", "behaviour": "Panel", "operation": "Auto"}]})") +
        "," +
        control(
            "Rate",
            R"({"type": "Dropdown", "options": ["30", "60"], "onValueChanged": [{"target": "/Settings", "behaviour": "Panel", "operation": "Rate"}, {"target": "/Settings", "behaviour": "Panel", "operation": "Music", "argument": 0.25}]})") +
        "," +
        control(
            "Hold",
            R"({"type": "TouchReport", "onDown": [{"target": "/Settings", "behaviour": "Panel", "operation": "Down"}], "onUp": [{"target": "/Settings", "behaviour": "Panel", "operation": "Up"}]})"));
    Engine engine(registry, EngineConfig{dir, 1});
    engine.openScene("Ui");
    Panel* panel = engine.scene().find("Settings")->getComponent<Panel>();
    Entity* canvas = engine.scene().find("Canvas");

    // The order matters: the slider sets music to 0.5 first, then the drop-down's second binding
    // sets it to 0.25. Moving the slider call last would leave 0.5.
    canvas->find("Play")->getComponent<Button>()->click({});
    canvas->find("Music")->getComponent<Slider>()->setValue(0.5f);
    canvas->find("Auto")->getComponent<Toggle>()->setIsOn(true);
    // The drop-down passes the index of the choice, not its text: choosing "60" gives a rate of 1.
    canvas->find("Rate")->getComponent<Dropdown>()->setValue(1);
    EXPECT_EQ(panel->played, 1);
    EXPECT_FLOAT_EQ(panel->music, 0.25f); // the drop-down's fixed argument came last
    EXPECT_TRUE(panel->automatic);
    EXPECT_EQ(panel->rate, 1);

    // A press and release through the pointer: one down report and one up report.
    Canvas* c = canvas->getComponent<Canvas>();
    // The point has to fall on the Hold control, whose place comes from UiRect's defaults.
    c->pointer(true, false, true, {270, 480});
    c->pointer(false, true, false, {270, 480});
    EXPECT_EQ(panel->downs, 1);
    EXPECT_EQ(panel->ups, 1);
}

TEST_F(BindingTest, AMisspeltOperationOrBehaviourIsAContentErrorWithItsPath) {
    struct Case {
        std::string binding;
        std::string message;
    };
    // The last row expects the name of the event, onClick, which tells the content author which
    // binding has the bad target.
    const Case cases[] = {
        {R"({"target": "/Settings", "behaviour": "Panel", "operation": "Plya"})", "no operation 'Plya'"},
        {R"({"target": "/Settings", "behaviour": "Panle", "operation": "Play"})",
         "unknown behaviour or component 'Panle'"},
        {R"({"target": "/Settings", "behaviour": "Panel", "operation": "Rate", "argument": "fast"})",
         "cannot take"},
        {R"({"target": "/Nowhere", "behaviour": "Panel", "operation": "Play"})", "onClick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        writeScene(control("Play", R"({"type": "Button", "onClick": [)" + c.binding + "]}"));
        // A new engine for each case keeps a failed load from affecting the next one; the registry
        // is shared.
        Engine engine(registry, EngineConfig{dir, 1});
        try {
            engine.openScene("Ui");
            // Reached only when the scene opened despite its broken binding. ADD_FAILURE does not
            // stop the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Ui.json"), std::string::npos) << e.what();
        }
    }
}
