// The look of the run's stages: every stage tints its rock and carries two props, and the rock
// darkens and warms group by group, so the climb reads as going deeper into the heat.
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

json readJson(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}

const json* findManager(const json& e) {
    if (e.contains("components"))
        for (const auto& c : e.at("components"))
            if (c.value("type", "") == "Manager") return &c;
    if (e.contains("children"))
        for (const auto& ch : e.at("children"))
            if (const json* m = findManager(ch)) return m;
    return nullptr;
}

struct Look {
    std::string tone; // the left wall's tint, "" when it has none
    int props = 0;
};

Look lookOf(const std::string& templ) {
    const json stage = readJson(std::string(LC_CONTENT_DIR) + "/templates/" + templ + ".json");
    Look look;
    for (const auto& ch : stage.value("children", json::array())) {
        const std::string name = ch.value("name", "");
        if (name == "PropA" || name == "PropB") ++look.props;
        if (name == "Left") {
            const json& set = ch["set"][""];
            if (set.contains("SpriteRenderer")) look.tone = set["SpriteRenderer"].value("color", "");
        }
    }
    return look;
}

// Lightness and warmth (red minus blue) of "#rrggbb", 0..255.
std::array<double, 2> measure(const std::string& hex) {
    const int r = std::stoi(hex.substr(1, 2), nullptr, 16), g = std::stoi(hex.substr(3, 2), nullptr, 16),
              b = std::stoi(hex.substr(5, 2), nullptr, 16);
    return {0.3 * r + 0.59 * g + 0.11 * b, static_cast<double>(r - b)};
}

std::vector<std::vector<std::string>> runGroups() {
    const json scene = readJson(std::string(LC_CONTENT_DIR) + "/scenes/Volcano.json");
    const json* manager = nullptr;
    for (const auto& e : scene["entities"])
        if ((manager = findManager(e))) break;
    std::vector<std::vector<std::string>> groups;
    if (!manager) return groups;
    for (const char* key : {"Stages1", "Stages2", "Stages3", "Stages4", "Stages5"})
        groups.push_back((*manager)[key].get<std::vector<std::string>>());
    return groups;
}

} // namespace

TEST(StageLook, EveryStageOfTheRunTintsItsRockAndCarriesTwoProps) {
    const auto groups = runGroups();
    ASSERT_EQ(groups.size(), 5u);
    for (const auto& group : groups)
        for (const auto& templ : group) {
            SCOPED_TRACE(templ);
            const Look look = lookOf(templ);
            EXPECT_EQ(look.tone.size(), 7u) << "no rock tone";
            EXPECT_EQ(look.props, 2);
        }
}

TEST(StageLook, TheRockDarkensAndWarmsGroupByGroup) {
    const auto groups = runGroups();
    ASSERT_EQ(groups.size(), 5u);
    std::vector<std::array<double, 2>> mean;
    for (const auto& group : groups) {
        std::array<double, 2> sum{};
        int n = 0;
        for (const auto& templ : group) {
            const Look look = lookOf(templ);
            if (look.tone.size() != 7) continue; // the test above names it
            const auto m = measure(look.tone);
            sum[0] += m[0];
            sum[1] += m[1];
            ++n;
        }
        ASSERT_GT(n, 0);
        mean.push_back({sum[0] / n, sum[1] / n});
    }
    for (std::size_t g = 1; g < mean.size(); ++g)
        EXPECT_LT(mean[g][0], mean[g - 1][0]) << "group " << g + 1 << " is not darker than group " << g;
    EXPECT_GT((mean[3][1] + mean[4][1]) / 2, (mean[0][1] + mean[1][1]) / 2)
        << "the high groups are not warmer";
}
