// Rubies: their colour table, random colours bound to their slots, and what a pickup leaves in the
// saved record.
#include "climb/ruby.h"
#include "engine/render/sprite_renderer.h"
#include "state/comforts.h"
#include "support.h"

using namespace climbtest;

namespace {

const core::Color kTemplateLook{0.9f, 0.2f, 0.4f, 0.5f};

class RubyTest : public ClimbTest {
protected:
    climb::Playermanager* k = nullptr;
    climb::ball* b = nullptr;

    void build() {
        k = &keeper();
        b = &makeBall({0, 0}, k);
        b->entity().getComponent<engine::RigidBody>()->gravityScale = 0.0f;
        b->plusrub = tpl("ui/screen");
        b->dejarub = tpl("ui/scores");
    }
    climb::Ruby& ruby(const std::string& colour, int slot, bool random = false) {
        engine::Entity& e = scene().createEntity("Ruby");
        e.transform().setPosition({20, 0, 0});
        e.addComponent<engine::CircleCollider>().isTrigger = true;
        auto& r = e.addComponent<climb::Ruby>();
        auto& body = e.addComponent<engine::SpriteRenderer>();
        body.color = kTemplateLook;
        engine::Entity& glow = scene().createEntity("Light", &e);
        auto& light = glow.addComponent<engine::SpriteRenderer>();
        light.color = kTemplateLook;
        r.rend = body;
        r.light = light;
        r.colori = colour;
        r.ind = slot;
        r.hasard = random;
        return r;
    }
    void touch(climb::Ruby& r) { r.onTriggerEnter(*b->entity().getComponent<engine::Collider>()); }
    int count(const std::string& name) {
        int n = 0;
        for (auto& e : scene().entities())
            if (e->alive() && e->name() == name) ++n;
        return n;
    }
};

} // namespace

TEST_F(RubyTest, EachColourOfTheTableTintsBodyAndGlowPure) {
    const std::pair<const char*, core::Color> rows[] = {
        {"green", {0, 1, 0, 1}}, {"yellow", {1, 1, 0, 1}}, {"red", {1, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},  {"purple", {1, 0, 1, 1}}, {"cyan", {0, 1, 1, 1}},
    };
    for (const auto& [name, colour] : rows) {
        SCOPED_TRACE(name);
        climb::Ruby& r = ruby("", 0);
        r.Setcolor(name);
        EXPECT_EQ(r.rend->color, colour);
        EXPECT_EQ(r.light->color, colour);
    }
}

TEST_F(RubyTest, ANameOutsideTheTableKeepsTheTemplatesLook) {
    for (const char* name : {"", "Red", "GREEN", "orange", "cyan "}) {
        SCOPED_TRACE(name);
        climb::Ruby& r = ruby("", 0);
        r.Setcolor(name);
        EXPECT_EQ(r.rend->color, kTemplateLook);
        EXPECT_EQ(r.light->color, kTemplateLook);
    }
}

TEST_F(RubyTest, WithShapesAskedForEachColourShowsItsOwnShapeAndOtherwiseTheRubysPicture) {
    for (const char* picture : {"Pickups/ruby", "Rubies/Shapes/square", "Rubies/Shapes/hexagon"})
        engine::Resources::addSprite(picture);
    lc::Comforts comforts;
    eng().services().provide<lc::Comforts>(comforts);
    const auto shown = [&](const char* colour) {
        climb::Ruby& r = ruby("", 0);
        r.rend->sprite = engine::Resources::sprite("Pickups/ruby");
        r.Setcolor(colour);
        return r.rend->sprite ? r.rend->sprite->path : std::string("none");
    };
    EXPECT_EQ(shown("red"), "Pickups/ruby");
    comforts.rubyShapes = true;
    EXPECT_EQ(shown("red"), "Rubies/Shapes/square");
    EXPECT_EQ(shown("cyan"), "Rubies/Shapes/hexagon");
    EXPECT_EQ(shown("orange"), "Pickups/ruby"); // outside the table: the template's look
}

TEST_F(RubyTest, ARandomRubyAlwaysFillsTheSlotOfItsColour) {
    std::array<int, 6> seen{};
    for (int i = 0; i < 60; ++i) {
        climb::Ruby& r = ruby("red", 2, true);
        begin();
        const auto slot = climb::Ruby::slotOf(r.colori);
        ASSERT_TRUE(slot.has_value()) << r.colori;
        EXPECT_EQ(*slot, r.ind);
        EXPECT_NE(r.rend->color, kTemplateLook);
        ++seen[static_cast<std::size_t>(r.ind)];
    }
    for (int n : seen)
        EXPECT_GT(n, 0); // every colour comes up
}

TEST_F(RubyTest, ARubyWithoutHasardKeepsItsTemplateColourSlotAndLook) {
    climb::Ruby& r = ruby("blue", 4);
    begin();
    EXPECT_EQ(r.colori, "blue");
    EXPECT_EQ(r.ind, 4);
    EXPECT_EQ(r.rend->color, kTemplateLook);
}

TEST_F(RubyTest, AHeldColourShowsDejaAndANewOneReplacesItInTheSavedRecord) {
    lc::Dataplayer d;
    d.rubis = lc::Rubyslots(6);
    (*d.rubis)[2] = "red";
    store(d);
    build();
    climb::Ruby& same = ruby("red", 2);
    climb::Ruby& other = ruby("blue", 2);
    climb::Ruby& fresh = ruby("green", 0);
    begin();
    ASSERT_EQ(k->rubis[2], std::optional<std::string>("red"));

    touch(same);
    EXPECT_EQ(count("Scores"), 1); // dejarub
    EXPECT_EQ(count("Screen"), 0);
    EXPECT_EQ(k->c, 5); // a colour already held still pays
    k->Save();
    EXPECT_EQ((*stored().rubis)[2], std::optional<std::string>("red"));

    touch(other);
    touch(fresh);
    EXPECT_EQ(count("Screen"), 2); // plusrub, twice
    EXPECT_EQ(k->c, 15);
    k->Save();
    const lc::Dataplayer after = stored();
    EXPECT_EQ((*after.rubis)[2], std::optional<std::string>("blue"));
    EXPECT_EQ((*after.rubis)[0], std::optional<std::string>("green"));
    EXPECT_FALSE((*after.rubis)[1].has_value());
}

TEST_F(RubyTest, ATakenRubyVanishesGivesNothingMoreAndGoesAfterTwoSeconds) {
    build();
    climb::Ruby& r = ruby("cyan", 5);
    begin();
    touch(r);
    touch(r);
    EXPECT_EQ(k->c, 5);
    EXPECT_TRUE(r.collected());
    EXPECT_FALSE(r.entity().getComponent<engine::CircleCollider>()->enabled());
    EXPECT_FALSE(r.rend->shown);
    EXPECT_FALSE(r.light->shown);
    engine::Ref<engine::Entity> gone(r.entity());
    run(110);
    EXPECT_TRUE(gone);
    run(15);
    EXPECT_FALSE(gone);
}

TEST_F(RubyTest, OnlyTheBallLayerCollects) {
    build();
    climb::Ruby& r = ruby("cyan", 5);
    engine::Entity& rock = scene().createEntity("Rock");
    begin();
    r.onTriggerEnter(rock.addComponent<engine::CircleCollider>());
    EXPECT_FALSE(r.collected());
    EXPECT_EQ(k->c, 0);
}

TEST_F(RubyTest, ARubyOfAnUnknownColourKeepsItsLookAndIsStillCounted) {
    build();
    climb::Ruby& r = ruby("orange", 3);
    begin();
    EXPECT_EQ(r.rend->color, kTemplateLook);
    touch(r);
    EXPECT_EQ(k->c, 5);
    EXPECT_EQ(k->rubis[3], std::optional<std::string>("orange"));
}
