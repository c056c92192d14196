// Templates: clones get their own copies of internal references; scene paths keep naming the scene.

#include "engine/entity.h"
#include "engine/loader.h"
#include "support.h"

namespace test {
namespace {

class Templates : public EngineTest {
protected:
    void SetUp() override { open("Templates"); }
    engine::Entity& clone(core::Vec3 at) {
        return eng().instantiate(eng().loader().templateNamed("test/stage"), at);
    }
};

TEST_F(Templates, StageClonePointsAtItsOwnGoal) {
    engine::Entity& a = clone({0, 0, 0});
    engine::Entity& b = clone({20, 0, 0});
    Holder* ha = a.getComponent<Holder>();
    Holder* hb = b.getComponent<Holder>();
    ASSERT_TRUE(ha && hb);
    EXPECT_EQ(ha->goal.get(), a.find("Goal"));
    EXPECT_EQ(hb->goal.get(), b.find("Goal"));
    EXPECT_NE(ha->goal.get(), hb->goal.get());
    EXPECT_EQ(ha->body.get(), a.find("Goal")->getComponent<engine::RigidBody>());
    EXPECT_EQ(hb->body.get(), b.find("Goal")->getComponent<engine::RigidBody>());
    EXPECT_EQ(hb->goal->transform().position(), (core::Vec3{22, 0, 0}));
}

TEST_F(Templates, SceneRootPathsKeepPointingAtTheSceneEntity) {
    engine::Entity* anchor = scene().find("/Anchor");
    ASSERT_NE(anchor, nullptr);
    engine::Entity& a = clone({0, 0, 0});
    engine::Entity& b = clone({20, 0, 0});
    EXPECT_EQ(a.getComponent<Holder>()->anchor.get(), anchor);
    EXPECT_EQ(b.getComponent<Holder>()->anchor.get(), anchor);
}

TEST_F(Templates, AnInstanceInASceneFilePointsAtItsOwnGoalAndTheAnchor) {
    engine::Entity* placed = scene().find("Placed");
    ASSERT_NE(placed, nullptr);
    Holder* h = placed->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->goal.get(), placed->find("Goal"));
    EXPECT_EQ(h->anchor.get(), scene().find("Anchor"));
}

TEST_F(Templates, ReadingATemplateCallsNoHooksOfItsBehaviours) {
    journal().clear();
    eng().loader().templateNamed("test/probe");
    EXPECT_TRUE(journal().empty()) << journal().front();
}

TEST_F(Templates, RemovingOneCloneLeavesTheOtherCloneIntact) {
    engine::Entity& a = clone({0, 0, 0});
    engine::Entity& b = clone({20, 0, 0});
    Holder* hb = b.getComponent<Holder>();
    scene().destroy(a);
    eng().frame(1.0 / 60.0);
    EXPECT_TRUE(hb->goal);
    EXPECT_EQ(hb->goal.get(), b.find("Goal"));
}

class TemplateOverrides : public EngineTest {
protected:
    void SetUp() override { open("Overrides"); }
    std::vector<std::string> marks(const char* root) {
        std::vector<std::string> names;
        for (auto& m : scene().find(root)->getComponent<Holder>()->marks)
            names.push_back(m ? m->name() : "(none)");
        return names;
    }
};

TEST_F(TemplateOverrides, AnInstanceThatReplacesAListOfReferencesGetsExactlyItsOwnList) {
    // The template's own list was read first and its references were waiting to be filled in when
    // the instance read the list again: none of them may land in the replacing list.
    EXPECT_EQ(marks("Longer"), (std::vector<std::string>{"B", "C", "A", "B"}));
    EXPECT_EQ(scene().find("Longer")->getComponent<Holder>()->marks[1].get(), scene().find("Longer/C"));
    EXPECT_TRUE(marks("Emptied").empty());
    EXPECT_EQ(marks("Outward"), (std::vector<std::string>{"Anchor"}));
}

} // namespace
} // namespace test
