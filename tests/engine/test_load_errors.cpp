// Bad content: each mistake is one LoadError naming the file and the JSON path.

#include "engine/load_error.h"
#include "engine/loader.h"
#include "support.h"

namespace test {
namespace {

struct BadCase {
    const char* name;
    const char* scene;
    const char* file;     // how the named file ends
    const char* jsonPath; // "" for the whole file
    const char* says;     // a fragment of the message
};

class BadContent : public EngineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContent, FailsWithOneErrorNamingTheFileAndThePath) {
    const BadCase& c = GetParam();
    try {
        open(c.scene);
        FAIL() << "the scene opened";
    } catch (const engine::LoadError& e) {
        const std::string what = e.what();
        EXPECT_TRUE(e.file().ends_with(c.file)) << e.file();
        EXPECT_EQ(e.jsonPath(), c.jsonPath);
        EXPECT_NE(what.find(c.file), std::string::npos) << what;
        EXPECT_NE(what.find(std::string("at ") + (*c.jsonPath ? c.jsonPath : "/")), std::string::npos)
            << what;
        EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
    EXPECT_EQ(scene().name(), "") << "the scene that was running stays";
}

INSTANTIATE_TEST_SUITE_P(
    LoadErrors, BadContent,
    ::testing::Values(BadCase{"MissingScene", "Nope", "scenes/Nope.json", "", "not found"},
                      BadCase{"NotJson", "BadJson", "scenes/BadJson.json", "/entities/0/name",
                              "not valid JSON"},
                      BadCase{"UnknownBehaviour", "BadBehaviour", "scenes/BadBehaviour.json",
                              "/entities/0/components/0/type", "Nonesuch"},
                      BadCase{"UnknownField", "BadField", "scenes/BadField.json",
                              "/entities/1/components/0/wings", "unknown field 'wings'"},
                      BadCase{"UnknownTemplate", "BadTemplate", "scenes/BadTemplate.json",
                              "/entities/0/template", "test/none"},
                      BadCase{"BadReferencePath", "BadRef", "scenes/BadRef.json",
                              "/entities/0/components/0/goal", "/Nowhere"},
                      BadCase{"MistakeInsideATemplate", "BadInTemplate", "templates/test/broken.json",
                              "/components/0/wings", "unknown field 'wings'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadContent, AnUnknownTemplateAskedForInCodeNamesItsFile) {
    try {
        eng().loader().templateNamed("test/none");
        FAIL() << "found a template that is not there";
    } catch (const engine::LoadError& e) {
        EXPECT_TRUE(e.file().ends_with("templates/test/none.json")) << e.file();
    }
}

TEST_F(BadContent, ABrokenTemplateIsRejectedEveryTimeItIsAskedFor) {
    EXPECT_THROW(eng().loader().templateNamed("test/broken"), engine::LoadError);
    EXPECT_THROW(eng().loader().templateNamed("test/broken"), engine::LoadError);
}

} // namespace
} // namespace test
