/*
 * Checks how controls call named operations, from the JSON binding to the value that arrives. A
 * fixture registers Panel, writes a scene into a folder of its own and has an Engine open it; one
 * test works the controls and reads Panel's fields, and another expects a LoadError for each
 * faulty binding. In the bindings, "type" names the component, "operation" the call, and the
 * optional "arg" replaces the control's own value. The last test needs no scene: it calls
 * convertArg directly to pin down which values are converted and which are refused.
 */
#include "engine/engine.h"
#include "engine/load_error.h"
#include "engine/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

using namespace engine;

namespace {

// A settings-like behaviour that controls call by name.
struct Panel : Behaviour {
    int played = 0;
    // Music and rate start at -1, a value no control here sends, so a call that never arrived
    // cannot pass for one that did.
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

struct ControlCallTest : ::testing::Test {
    // The process id gives each test process its own folder, so processes running side by side do
    // not overwrite each other's Ui.json. Tests within one process share the folder and rewrite
    // the scene.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lavaclimb_ui_calls_" + std::to_string(::getpid()));
    Registry registry;

    ControlCallTest() {
        // The parameter type of each member function decides what a binding may pass: Rate takes a
        // whole number, so a text "arg" is refused, and Play takes nothing, so any "arg" is
        // refused.
        registry.add<Panel>("Panel")
            .operation("Play", &Panel::Play)
            .operation("Music", &Panel::Music)
            .operation("Auto", &Panel::Auto)
            .operation("Rate", &Panel::Rate)
            .operation("Down", &Panel::Down)
            .operation("Up", &Panel::Up);
        std::filesystem::create_directories(dir / "scenes");
        // Overwriting is needed because a second test in the same process finds the copy made by
        // the first, and copy_file would otherwise throw.
        std::filesystem::copy_file(std::filesystem::path(LC_CONTENT_DIR) / "physics.json",
                                   dir / "physics.json", std::filesystem::copy_options::overwrite_existing);
    }
    // Whatever is passed lands inside the children array as it is, so several controls need commas
    // between them. The stream is a temporary that closes with the statement, which puts the whole
    // scene on disk before openScene reads it.
    void writeScene(const std::string& controls) {
        std::ofstream(dir / "scenes/Ui.json") << R"({"entities": [
            {"name": "Settings", "components": [{"type": "Panel"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)"
                                              << controls << "]}]}";
    }
    // Returns one child entity as JSON text; the component must be a complete JSON object, since
    // it becomes the third element of the components list.
    static std::string control(const std::string& name, const std::string& component) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "UiRect"}, {"type": "Image"}, )" +
               component + "]}";
    }
};

} // namespace

TEST_F(ControlCallTest, ControlsCallTheirBoundOperationsWithTheirValues) {
    writeScene(
        control(
            "Play",
            R"({"type": "Button", "onClick": [{"target": "/Settings", "type": "Panel", "operation": "Play"}]})") +
        "," +
        control(
            "Music",
            R"({"type": "Slider", "onValueChanged": [{"target": "/Settings", "type": "Panel", "operation": "Music"}]})") +
        "," +
        control(
            "Auto",
            R"({"type": "Toggle", "onValueChanged": [{"target": "/Settings", "type": "Panel", "operation": "Auto"}]})") +
        "," +
        control(
            "Rate",
            R"({"type": "Dropdown", "options": ["30", "60"], "onValueChanged": [{"target": "/Settings", "type": "Panel", "operation": "Rate"}, {"target": "/Settings", "type": "Panel", "operation": "Music", "arg": 0.25}]})") +
        "," +
        control(
            "Hold",
            R"({"type": "TouchReport", "onDown": [{"target": "/Settings", "type": "Panel", "operation": "Down"}], "onUp": [{"target": "/Settings", "type": "Panel", "operation": "Up"}]})"));
    Engine engine(registry, EngineConfig{dir, 1});
    engine.openScene("Ui");
    Panel* panel = engine.scene().find("Settings")->getComponent<Panel>();
    Entity* canvas = engine.scene().find("Canvas");

    // Each control is driven through its own method, not through the pointer, so these calls do
    // not depend on layout.
    canvas->find("Play")->getComponent<Button>()->click({});
    canvas->find("Music")->getComponent<Slider>()->setValue(0.5f);
    canvas->find("Auto")->getComponent<Toggle>()->setIsOn(true);
    // One change runs both bindings in their listed order: Rate receives the chosen index, 1, and
    // not the text "60", then Music receives the fixed 0.25 in place of the index. This has to
    // come after the slider's 0.5 for the check on music to hold.
    canvas->find("Rate")->getComponent<Dropdown>()->setValue(1);
    EXPECT_EQ(panel->played, 1);
    EXPECT_FLOAT_EQ(panel->music, 0.25f); // the drop-down's fixed argument came last
    EXPECT_TRUE(panel->automatic);
    EXPECT_EQ(panel->rate, 1);

    // A press and release through the pointer: one down report and one up report.
    Canvas* c = canvas->getComponent<Canvas>();
    // The press and the release use the same point, which has to lie on the Hold control.
    c->pointer(true, false, true, {270, 480});
    c->pointer(false, true, false, {270, 480});
    EXPECT_EQ(panel->downs, 1);
    EXPECT_EQ(panel->ups, 1);
}

TEST_F(ControlCallTest, AMisspeltOperationOrBehaviourIsAContentErrorWithItsPath) {
    struct Case {
        std::string binding;
        std::string message;
    };
    // Besides misspelt names, the rows cover an argument of the wrong kind, an argument for an
    // operation that takes none, a key that bindings do not know, and a target that does not
    // exist. Each broken binding is otherwise complete, so the expected message can come only from
    // its one mistake.
    const Case cases[] = {
        {R"({"target": "/Settings", "type": "Panel", "operation": "Plya"})",
         "unknown operation 'Plya' of Panel"},
        {R"({"target": "/Settings", "type": "Panle", "operation": "Play"})",
         "unknown behaviour or component 'Panle'"},
        {R"({"target": "/Settings", "type": "Panel", "operation": "Rate", "arg": "fast"})",
         "takes a whole number"},
        {R"({"target": "/Settings", "type": "Panel", "operation": "Play", "arg": 1})", "takes no argument"},
        {R"({"target": "/Settings", "type": "Panel", "operation": "Play", "behaviour": "Panel"})",
         "unknown key 'behaviour'"},
        {R"({"target": "/Nowhere", "type": "Panel", "operation": "Play"})", "onClick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        writeScene(control("Play", R"({"type": "Button", "onClick": [)" + c.binding + "]}"));
        // The engine is built anew for each row, after the scene is rewritten, so nothing from a
        // failed load carries over.
        Engine engine(registry, EngineConfig{dir, 1});
        try {
            engine.openScene("Ui");
            // Getting here means the broken binding was accepted. A different exception type is
            // not caught below, so it fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The message must also name the scene file, so that the author of the content can
            // find the mistake.
            EXPECT_NE(std::string(e.what()).find("Ui.json"), std::string::npos) << e.what();
        }
    }
}

TEST(ControlValues, AControlsValueIsConvertedToWhatTheOperationTakesOrRefused) {
    struct Case {
        OperationArg value;
        ArgKind kind;
        std::optional<OperationArg> expected;
    };
    // Made in place: GCC with the sanitizers warns about a variant converted into the optional.
    using Expected = std::optional<OperationArg>;
    // An empty optional means the value is refused. Expected{std::in_place} is different: it holds
    // a default OperationArg, so the call goes ahead without a value. The 2.6 in the first row
    // tells rounding, which gives 3, from cutting off, which would give 2.
    const Case cases[] = {
        {2.6f, ArgKind::Int, Expected{std::in_place, 3}},      // a slider's float rounds to a whole number
        {true, ArgKind::Float, Expected{std::in_place, 1.0f}}, // a toggle drives a number
        {2, ArgKind::Float, Expected{std::in_place, 2.0f}},    // a drop-down's choice drives a number
        {0.0f, ArgKind::Bool, Expected{std::in_place, false}}, // zero is off
        {1, ArgKind::None, Expected{std::in_place}},           // an operation without argument ignores it
        {std::string("x"), ArgKind::Float, std::nullopt},      // text is no number
        {1.0f, ArgKind::String, std::nullopt},                 // and a number is no text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Comparing variants also compares which type they hold, so the whole number 2 turned into
        // a float must come back as 2.0f and not still as an int.
        EXPECT_EQ(convertArg(c.value, c.kind), c.expected);
    }
}
