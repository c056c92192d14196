// Determinism: the same seed and input give the same headless run, to the last bit.

#include "app/game.h"
#include "app/headless.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/registry.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

const std::string kInput = std::string(LC_TEST_CONTENT_DIR) + "/input/demo.txt";

std::string demoRun(std::uint64_t seed, const std::optional<app::InputScript>& script, long long frames) {
    core::LogCapture quiet;
    engine::Registry registry;
    app::registerAll(registry);
    engine::EngineConfig config;
    config.contentDir = LC_GAME_CONTENT_DIR;
    config.seed = seed;
    engine::Engine eng(registry, config);
    eng.openScene("Demo");
    return app::runHeadless(eng, frames, script).line;
}

std::optional<app::InputScript> script() {
    std::string error;
    auto s = app::InputScript::load(kInput, error);
    EXPECT_TRUE(s) << error;
    return s;
}

TEST(Determinism, TwoDemoRunsInOneProcessGiveTheSameSummary) {
    const std::string a = demoRun(7, script(), 300);
    const std::string b = demoRun(7, script(), 300);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.rfind("summary scene=Demo frames=300 ", 0), 0u) << a;
    EXPECT_NE(a.find(" state="), std::string::npos) << a;
}

TEST(Determinism, TheInputChangesTheRun) {
    EXPECT_NE(demoRun(7, script(), 300), demoRun(7, std::nullopt, 300));
}

// On a data folder of its own: another test's game may hold the default one.
std::string binaryRun() {
    const auto data =
        std::filesystem::temp_directory_path() / ("lc-test-det-" + std::to_string(std::random_device{}()));
    const std::string cmd = std::string(LC_GAME_BINARY) +
                            " --headless --scene Demo --frames 300 --seed 7 --input " + kInput +
                            " --log-level off --data-dir '" + data.string() + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "";
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return out;
}

TEST(Determinism, TwoRunsOfTheGameBinaryPrintTheSameSummary) {
    const std::string a = binaryRun();
    EXPECT_EQ(a, binaryRun());
    const auto last = a.rfind("summary ");
    ASSERT_NE(last, std::string::npos) << a;
    EXPECT_EQ(a.substr(last), demoRun(7, script(), 300) + "\n") << "the binary runs the same as the library";
}

} // namespace
