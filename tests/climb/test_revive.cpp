// The revive offer: paying (the price doubling), the rewarded video's outcomes, declining, and the
// respawn in a fresh turning launcher with the lava 25 units below.

#include "climb/hud.h"
#include "climb/launcher.h"
#include "climb/lava.h"
#include "climb/resurrect.h"
#include "engine/ui/controls.h"
#include "platform/scripted_rewarded_video.h"
#include "support.h"

using namespace climbtest;
using Call = platform::ScriptedGameServices::Call;

namespace {

class TestLauncher : public engine::Behaviour, public climb::Launcher {
public:
    bool turning = false;
    void setTurning() override { turning = true; }
};

class Revive : public ClimbTest {
protected:
    climb::Playermanager* k = nullptr;
    climb::ball* b = nullptr;
    climb::resurrect* offer = nullptr;
    climb::Lava* lava = nullptr;
    platform::ScriptedRewardedVideo* video = nullptr;
    engine::Entity* pause = nullptr;
    engine::Entity* heat = nullptr;
    engine::Entity* message = nullptr;
    engine::Entity* videoButton = nullptr;
    engine::Entity* newRecord = nullptr;
    const core::Vec3 respawnAt{2, 30, 0}; // the oldest goal of the window
    std::uint64_t frame_ = 0;

    Revive() {
        registry_.add<TestLauncher>("TestLauncher");
        auto v = std::make_unique<platform::ScriptedRewardedVideo>(services_.answers);
        video = v.get();
        services_.video = std::move(v);
    }

    // A run with a stored coin total and the offer, not yet shown.
    void build(int storedCoins) {
        lc::Dataplayer d;
        d.coins = storedCoins;
        store(d);
        k = &keeper();
        b = &makeBall({0, 0}, k);
        b->entity().getComponent<engine::RigidBody>()->gravityScale = 0.0f;
        pause = &scene().createEntity("PauseButton");
        heat = &scene().createEntity("Heat");
        b->pausebutt = *pause;
        b->ballheat = *heat;

        engine::Entity& lavaEntity = scene().createEntity("Lava");
        lavaEntity.transform().setPosition({0, -10, 0});
        lava = &lavaEntity.addComponent<climb::Lava>();
        lava->Ball = b->entity();
        k->lava = lava;

        climb::Manager& m = makeManager(*b);
        m.goals.front()->transform().setPosition(respawnAt);
        for (float y : {45.0f, 60.0f}) {
            engine::Entity& g = scene().createEntity("Goal");
            g.transform().setPosition({0, y, 0});
            m.goals.emplace_back(g);
        }

        engine::Entity& e = scene().createEntity("Offer");
        offer = &e.addComponent<climb::resurrect>();
        auto text = [&](const char* name) -> engine::Entity& {
            engine::Entity& t = scene().createEntity(name, &e);
            t.addComponent<engine::Text>();
            return t;
        };
        offer->uiprice = text("Price").getComponent<engine::Text>();
        offer->record = text("Record").getComponent<engine::Text>();
        offer->current = text("Current").getComponent<engine::Text>();
        message = &text("Message");
        offer->notenough = *message;
        engine::Entity& count = text("Count");
        offer->count = count.addComponent<climb::Counter>();
        videoButton = &scene().createEntity("Video", &e);
        offer->campub = *videoButton;
        newRecord = &scene().createEntity("NewRecord", &e);
        offer->Newrecord = *newRecord;
        offer->Saver = k;
        offer->ball = b->entity();
        offer->lava = lava;
        offer->mana = m;
        offer->prop = tpl("launcher");
        offer->gameover = tpl("offer_gameover");
        e.setActive(false);
        b->resu = offer;
        begin();
    }

    // Frames with the platform's answers delivered, as the app does.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            services_.pump(++frame_);
            eng().frame(1.0 / 60.0);
        }
    }
    void die() {
        b->Death(0);
        step();
    }
    std::string said() { return message->activeSelf() ? message->getComponent<engine::Text>()->text : ""; }
    int count(const std::string& name) {
        int n = 0;
        for (auto& e : scene().entities())
            if (e->alive() && e->name() == name) ++n;
        return n;
    }
    void watch(platform::ShowCompletion how) {
        video->initializedState = true;
        platform::ScriptedRewardedVideo::Outcome shown;
        shown.completion = how;
        video->showing.next.push_back(shown);
        offer->LoadRewardedAd("Rewarded_Android");
        step(4);
    }
};

} // namespace

TEST_F(Revive, TheOfferShowsTheHeightTheRecordAndPostsTheScores) {
    build(40);
    games_->signedInState = true;
    k->metering = 163.7f;
    die();
    EXPECT_TRUE(offer->entity().activeSelf());
    EXPECT_EQ(offer->current->text, "164");
    EXPECT_EQ(offer->record->text, "164");
    EXPECT_FALSE(newRecord->activeSelf()) << "a first run has no record to beat";
    EXPECT_EQ(offer->count->entity().getComponent<engine::Text>()->text, "40");
    EXPECT_EQ(count("Gameover"), 0);
    EXPECT_EQ(games_->count(Call::PostScore), 1) << "the normal record, at the offer";
}

struct PayCase {
    const char* name;
    int stored;
    bool granted;
    int storedAfter, priceAfter;
};

void PrintTo(const PayCase& c, std::ostream* os) {
    *os << c.name;
}

class ReviveByPaying : public Revive, public ::testing::WithParamInterface<PayCase> {};

TEST_P(ReviveByPaying, TakesThePriceWhenTheStonesSuffice) {
    const PayCase& c = GetParam();
    build(c.stored);
    die();
    offer->Pay();
    EXPECT_EQ(stored().coins, c.storedAfter);
    EXPECT_EQ(offer->payment, c.priceAfter);
    EXPECT_EQ(offer->uiprice->text, std::to_string(c.priceAfter));
    EXPECT_EQ(bool(b->alive), c.granted);
    EXPECT_EQ(offer->entity().activeSelf(), !c.granted);
    EXPECT_EQ(said(), c.granted ? "" : climb::resurrect::kNotEnough);
}

INSTANTIATE_TEST_SUITE_P(Revive, ReviveByPaying,
                         ::testing::Values(PayCase{"MoreThanThePrice", 150, true, 50, 200},
                                           PayCase{"ExactlyThePrice", 100, true, 0, 200},
                                           PayCase{"LessThanThePrice", 99, false, 99, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Revive, ThePriceDoublesSoTheNextPaidReviveIsRefused) {
    build(150);
    die();
    offer->Pay();
    die();
    offer->Pay();
    EXPECT_EQ(said(), climb::resurrect::kNotEnough);
    EXPECT_EQ(stored().coins, 50);
    EXPECT_FALSE(b->alive);
}

class FirstLifeCoins : public Revive, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstLifeCoins, AreAddedToTheStoredTotalOnce) {
    const bool paid = GetParam();
    build(200);
    b->coinplus(30);
    die();
    ASSERT_EQ(stored().coins, 230);
    if (paid)
        offer->Pay();
    else
        watch(platform::ShowCompletion::Completed);
    ASSERT_TRUE(b->alive);
    EXPECT_EQ(k->c, 0);
    die(); // at once, nothing picked up
    EXPECT_EQ(stored().coins, paid ? 130 : 230);
}

INSTANTIATE_TEST_SUITE_P(Revive, FirstLifeCoins, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Paid" : "Watched"); });

struct VideoCase {
    const char* name;
    bool loads;
    platform::ShowCompletion completion;
    bool revived;
    const char* message;
};

void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.name;
}

class ReviveByVideo : public Revive, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ReviveByVideo, RevivesOnlyAfterAVideoWatchedToTheEnd) {
    const VideoCase& c = GetParam();
    build(500);
    die();
    if (!c.loads) {
        platform::ScriptedRewardedVideo::Outcome failed;
        failed.succeeds = false;
        failed.error = platform::AdError::NoFill;
        video->loading.next.push_back(failed);
    }
    watch(c.completion);
    EXPECT_EQ(bool(b->alive), c.revived);
    EXPECT_EQ(offer->entity().activeSelf(), !c.revived);
    EXPECT_EQ(videoButton->activeSelf(), !c.revived) << "one watched video hides the video control";
    EXPECT_EQ(offer->payment, 100) << "videos leave the price";
    EXPECT_EQ(stored().coins, 500);
    EXPECT_EQ(said(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Revive, ReviveByVideo,
    ::testing::Values(VideoCase{"Completed", true, platform::ShowCompletion::Completed, true, ""},
                      VideoCase{"Skipped", true, platform::ShowCompletion::Skipped, false, ""},
                      VideoCase{"EndedOtherwise", true, platform::ShowCompletion::Unknown, false,
                                climb::resurrect::kAdFailed},
                      VideoCase{"FailedToLoad", false, platform::ShowCompletion::Completed, false,
                                climb::resurrect::kAdFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Revive, AVideoIsAskedForOnlyForItsOwnPlacementAndAfterInitialisation) {
    build(0);
    platform::ScriptedRewardedVideo::Outcome silent;
    silent.answers = false;
    video->initialization.fallback = silent; // the service never gets ready
    die();
    EXPECT_EQ(video->calls, std::vector<std::string>{"initialize 5127340"}) << "at the first offer";
    video->calls.clear();
    offer->LoadRewardedAd("Banner");
    EXPECT_TRUE(video->calls.empty());
    offer->LoadRewardedAd("Rewarded_Android");
    ASSERT_EQ(video->calls.size(), 1u);
    EXPECT_EQ(video->calls[0].rfind("initialize ", 0), 0u) << "not initialised yet: initialise only";
}

TEST_F(Revive, AfterDecliningTheNextDeathGoesStraightToGameOver) {
    build(500);
    die();
    offer->Skip();
    step();
    EXPECT_EQ(count("Gameover"), 1);
    EXPECT_FALSE(b->resu);
    // The ball comes back by other means; its next death shows no offer.
    b->alive = true;
    b->entity().setActive(true);
    b->gameover = tpl("offer_gameover");
    die();
    EXPECT_EQ(count("Gameover"), 2);
    EXPECT_EQ(count("Offer"), 0);
}

TEST_F(Revive, TwoRevivesLeaveOneTurningLauncherAtTheRespawnPoint) {
    build(300);
    die();
    offer->Pay();
    step();
    die();
    watch(platform::ShowCompletion::Completed);
    ASSERT_TRUE(b->alive);
    EXPECT_EQ(count("Launcher"), 1);
    ASSERT_TRUE(offer->propy);
    EXPECT_TRUE(offer->propy->getComponent<TestLauncher>()->turning);
    EXPECT_EQ(offer->propy->transform().position(), respawnAt);
}

TEST_F(Revive, TheBallComesBackAtTheTopOfTheStageWithTheLava25Below) {
    build(100);
    engine::Entity& holder = scene().createEntity("Gadget");
    b->entity().setParent(&holder);
    die();
    offer->Pay();
    EXPECT_EQ(b->entity().transform().position(), respawnAt);
    EXPECT_EQ(b->entity().parent(), nullptr);
    EXPECT_EQ(b->entity().getComponent<engine::RigidBody>()->type(), engine::BodyType::Dynamic);
    EXPECT_TRUE(b->entity().activeSelf());
    EXPECT_TRUE(heat->activeSelf());
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FLOAT_EQ(lava->entity().transform().position().y, respawnAt.y - 25.0f);
    EXPECT_TRUE(lava->volcan);
    step();
    EXPECT_GT(lava->entity().transform().position().y, respawnAt.y - 25.0f) << "it rises again";
}
