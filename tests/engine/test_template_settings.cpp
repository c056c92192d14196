// A template root's settings resolved without building it: its own component, or its base's with the
// instance's overrides.

#include "engine/template_settings.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using nlohmann::json;

const std::map<std::string, json> kTemplates{
    {"plain", json::parse(R"({"name": "P", "components": [{"type": "Other", "xd": 9},
                                                         {"type": "stage", "xd": 2, "xdend": 3},
                                                         {"type": "stage", "xd": 7}]})")},
    {"bare", json::parse(R"({"name": "B", "components": [{"type": "Other"}]})")},
    {"wide", json::parse(R"({"template": "plain", "set": {"": {"stage": {"xd": 4}}}})")},
    {"wider",
     json::parse(
         R"({"template": "wide", "set": {".": {"stage": {"xdend": 5}}, "Goal": {"stage": {"xd": 8}}}})")},
    {"unset", json::parse(R"({"template": "plain", "set": {"": {"Other": {"xd": 1}}}})")},
    {"onbare", json::parse(R"({"template": "bare"})")},
    {"lost", json::parse(R"({"template": "nowhere"})")},
    {"loop", json::parse(R"({"template": "loop"})")},
};

json settingsOf(const std::string& name) {
    const engine::TemplateLookup lookup = [](const std::string& n) -> const json* {
        const auto it = kTemplates.find(n);
        return it == kTemplates.end() ? nullptr : &it->second;
    };
    return engine::rootSettings(kTemplates.at(name), "stage", lookup);
}

TEST(TemplateSettings, AnEntityRootGivesItsFirstComponentOfTheType) {
    const json s = settingsOf("plain");
    EXPECT_EQ(s.value("xd", 0), 2);
    EXPECT_EQ(s.value("xdend", 0), 3);
}

TEST(TemplateSettings, AnInstanceTakesItsBasesSettingsWithItsOverridesOnTheRoot) {
    struct Case {
        const char* name;
        int xd, xdend;
    };
    for (const Case& c : {Case{"wide", 4, 3}, Case{"wider", 4, 5}, Case{"unset", 2, 3}}) {
        const json s = settingsOf(c.name);
        EXPECT_EQ(s.value("xd", 0), c.xd) << c.name;
        EXPECT_EQ(s.value("xdend", 0), c.xdend) << c.name;
    }
}

TEST(TemplateSettings, NoComponentOfTheTypeNoBaseOrABaseLoopGivesNull) {
    for (const char* name : {"bare", "onbare", "lost", "loop"})
        EXPECT_TRUE(settingsOf(name).is_null()) << name;
}

} // namespace
