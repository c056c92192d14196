// Gadget templates that lack a part they need: one warning naming the file and the field when the
// template is read, and no crash when the piece is played anyway.
#include "climb/ball.h"
#include "climb/layers.h"
#include "core/log.h"
#include "curves/register.h"
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "gadgets/aimant.h"
#include "gadgets/register.h"
#include "gadgets/slider.h"
#include "state/savesystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct BadPiece {
    const char* name;  // template file under templates/bad/
    const char* json;  // its content
    const char* field; // what the warning must name
};

const BadPiece kPieces[] = {
    {"magnet_nocollider",
     R"({"name": "M", "components": [{"type": "Heatobject", "code": 4},
         {"type": "ParticleSystem"}, {"type": "aimant", "wave": ""}]})",
     "CircleCollider"},
    {"magnet_nowave", R"({"name": "M", "components": [{"type": "CircleCollider"}, {"type": "aimant"}]})",
     "'wave'"},
    {"magnet_noburst",
     R"({"name": "M", "components": [{"type": "CircleCollider"}, {"type": "ParticleSystem"},
         {"type": "aimant", "wave": "", "breakable": true}]})",
     "'destruct'"},
    {"pipe_nospline",
     R"({"name": "P", "components": [{"type": "CircleCollider", "isTrigger": true}, {"type": "pipe"}]})",
     "'spline'"},
    {"pipe_nomouth", R"({"name": "P", "components": [{"type": "spline"}, {"type": "pipe"}]})",
     "CircleCollider"},
    {"slider_nospline",
     R"({"name": "S", "components": [{"type": "BoxCollider"}, {"type": "LineRenderer"},
         {"type": "slider", "explo": "gadgets/kick"}]})",
     "no spline"},
    {"slider_nosurface",
     R"({"name": "S", "components": [{"type": "spline"}, {"type": "LineRenderer"},
         {"type": "slider", "explo": "gadgets/kick"}]})",
     "solid collider"},
    {"slider_noeffect",
     R"({"name": "S", "components": [{"type": "spline"}, {"type": "LineRenderer"}, {"type": "BoxCollider"},
         {"type": "slider"}]})",
     "'explo'"},
    {"zone_notrigger", R"({"name": "Z", "components": [{"type": "CircleCollider"}, {"type": "aspiration"}]})",
     "trigger"},
};

class BadPieceTest : public ::testing::TestWithParam<BadPiece> {
protected:
    BadPieceTest() {
        dir_ = std::filesystem::temp_directory_path() / ("lavaclimb_badpieces_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "content" / "templates" / "bad");
        std::filesystem::create_directories(dir_ / "content" / "templates" / "gadgets");
        std::ofstream(dir_ / "content" / "templates" / "gadgets" / "kick.json")
            << R"({"name": "Kick", "components": [{"type": "ParticleSystem", "playOnAwake": true}]})";
        std::filesystem::create_directories(dir_ / "save");
        lc::Savesystem::setDirectory((dir_ / "save").string());
        gadgets::registerBehaviours(registry_);
        curves::registerBehaviours(registry_);
        engine::EngineConfig config;
        config.contentDir = dir_ / "content";
        engine_ = std::make_unique<engine::Engine>(registry_, config);
    }
    ~BadPieceTest() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    engine::Registry registry_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace

TEST_P(BadPieceTest, WarnsWithTheFileAndTheFieldAndPlaysOnWithoutIt) {
    const BadPiece& p = GetParam();
    const auto file = dir_ / "content" / "templates" / "bad" / (std::string(p.name) + ".json");
    std::ofstream(file) << p.json;
    core::LogCapture log;
    engine::TemplateRef t = engine_->loader().templateNamed(std::string("bad/") + p.name);
    ASSERT_TRUE(t);
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, file.string())) << "no warning naming the file";
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, p.field)) << "no warning naming " << p.field;

    // Played anyway: a ball runs into it with the hold on and off; nothing breaks.
    engine::Entity& ball = engine_->scene().createEntity("Ball");
    ball.setLayer(climb::kBallLayer);
    ball.addComponent<engine::RigidBody>();
    ball.addComponent<engine::CircleCollider>().radius = 0.25f;
    ball.addComponent<climb::ball>().setEnabled(false);
    ball.transform().setPosition({0, -2, 0});
    ball.getComponent<engine::RigidBody>()->setVelocity({0.0f, 3.0f});
    engine::Entity& piece = engine_->instantiate(t, {0, 0, 0});
    for (int i = 0; i < 200; ++i) {
        for (auto* m : piece.getComponents<gadgets::aimant>())
            m->Attract(ball, i % 40 < 30);
        for (auto* s : piece.getComponents<gadgets::slider>())
            s->Jump(ball, i % 40 < 30);
        engine_->frame(0.02);
    }
    // Whatever the piece lacks, the ball is never left out of the physics.
    EXPECT_TRUE(ball.getComponent<engine::RigidBody>()->simulated());
}

INSTANTIATE_TEST_SUITE_P(Pieces, BadPieceTest, ::testing::ValuesIn(kPieces),
                         [](const auto& info) { return std::string(info.param.name); });
