// The shop on the hub's own content: buying at and under the price, the slot table's flags, the
// skins earned by the record, equipping and the previews, and the bad input a record can hold.

#include "climb/hud.h"
#include "climb/playermanager.h"
#include "core/log.h"
#include "engine/entity.h"
#include "engine/resources.h"
#include "engine/ui/controls.h"
#include "menu_fixture.h"
#include "menus/item.h"
#include "menus/shop.h"
#include "menus/skinning.h"
#include "state/savesystem.h"

namespace menutest {
namespace {

lc::Dataplayer stored() {
    auto d = lc::Savesystem::LoadDataplayer();
    if (!d) throw std::runtime_error("no player file");
    return *d;
}

engine::SpriteHandle shownBy(const lc::Skinning& s) {
    return s.img ? s.img->sprite : nullptr;
}

// Stands in for the main menu: counts the refreshes of its flipper picture.
class FlipPicture : public engine::Behaviour {
public:
    void refreshflipui() { ++refreshes; }
    int refreshes = 0;
};

class ShopTest : public MenuTest {
protected:
    lc::Shop& shop() { return find<lc::Shop>(); }
    lc::item& ballItem(int slot) { return *shop().balls.at(static_cast<size_t>(slot)); }
    lc::item& flipItem(int slot) { return *shop().flips.at(static_cast<size_t>(slot)); }
};

struct BuyCase {
    const char* name;
    int slot;
    bool flipper;
    int coins;
    bool lc::Dataplayer::*flag;
    bool bought;
};

class ShopBuy : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuy, BuysAtThePriceAndSetsTheSlotsOwnFlag) {
    const BuyCase& c = GetParam();
    auto record = withTutorial();
    const int price = c.flipper ? 600 : 500;
    record.coins = price + c.coins;
    open("Accueil", record);
    lc::item& it = c.flipper ? flipItem(c.slot) : ballItem(c.slot);
    it.price = price;
    it.change();

    const lc::Dataplayer after = stored();
    EXPECT_EQ(after.*c.flag, c.bought);
    EXPECT_EQ(after.coins, c.bought ? c.coins : price + c.coins);
    EXPECT_EQ(it.buy, c.bought);
    // Slots 3 and 4 are not in the record's field order: each sets only its own flag.
    if (c.slot == 3 && !c.flipper) {
        EXPECT_FALSE(after.eightball);
    }
    if (c.slot == 4 && !c.flipper) {
        EXPECT_FALSE(after.rb);
    }
    // A purchase does not equip.
    EXPECT_EQ(after.skinball, "ballnormal");
    EXPECT_EQ(after.skinflip, "flipnormal");
    if (!c.bought) {
        auto untouched = record;
        EXPECT_EQ(after, untouched);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ShopBuy,
    ::testing::Values(BuyCase{"CoinsEqualToThePrice", 1, false, 0, &lc::Dataplayer::tennis, true},
                      BuyCase{"CoinsOneBelowThePrice", 1, false, -1, &lc::Dataplayer::tennis, false},
                      BuyCase{"BallSlot3IsRb", 3, false, 0, &lc::Dataplayer::rb, true},
                      BuyCase{"BallSlot4IsEightball", 4, false, 0, &lc::Dataplayer::eightball, true},
                      BuyCase{"FlipSlot4", 4, true, 7, &lc::Dataplayer::flipgradbluered, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, TheCoinDisplaysShowTheBalanceAfterAPurchase) {
    auto record = withTutorial();
    record.coins = 1000;
    open("Accueil", record);
    ballItem(2).change(); // basketball, 300
    EXPECT_EQ(stored().coins, 700);
    EXPECT_EQ(shop().count->entity().getComponent<engine::Text>()->text, "700");
    EXPECT_TRUE(ballItem(2).custom->activeSelf());
    EXPECT_FALSE(ballItem(2).buying->activeSelf());
}

TEST_F(ShopTest, TheHubsCoinCountFollowsAPurchase) {
    auto record = withTutorial();
    record.coins = 1000;
    open("Accueil", record);
    engine::Entity* hub = scene().find("/Canvas/Intro/Mainmenu/Coins/Count");
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(hub->getComponent<engine::Text>()->text, "1000");
    ballItem(2).change();
    EXPECT_EQ(shop().counttwo.get(), hub->getComponent<climb::Counter>());
    EXPECT_EQ(hub->getComponent<engine::Text>()->text, "700");
}

TEST_F(ShopTest, ASkinThePlayerCannotAffordSaysHowManyCoinsAreWantingForAWhile) {
    struct Row {
        int coins;
        std::string notice;
    } rows[] = {{299, "You need 1 more coin."}, {0, "You need 300 more coins."}, {300, ""}};
    for (const Row& row : rows) {
        auto record = withTutorial();
        record.coins = row.coins;
        open("Accueil", record);
        ASSERT_TRUE(shop().notice);
        ballItem(2).change(); // basketball, 300
        EXPECT_EQ(shop().notice->text, row.notice) << row.coins;
        EXPECT_EQ(ballItem(2).custom->activeSelf(), row.coins >= 300) << row.coins;
        run(static_cast<int>(lc::Shop::kNoticeSeconds * 60) + 2);
        EXPECT_EQ(shop().notice->text, "") << "the notice goes";
    }
}

TEST_F(ShopTest, ASlotOutsideTheTableBuysNothingAndWarns) {
    auto record = withTutorial();
    record.coins = 5000;
    open("Accueil", record);
    for (auto [slot, flipper] : {std::pair{6, false}, {7, true}, {-1, false}}) {
        core::LogCapture log;
        shop().Buy(100, slot, flipper);
        EXPECT_TRUE(log.contains(core::LogLevel::Warning, "slot " + std::to_string(slot))) << slot;
        EXPECT_EQ(stored(), record) << slot;
    }
}

TEST_F(ShopTest, FlipperSlotSixIsEarnedByABestHeightOfAThousand) {
    struct Row {
        int record, survival;
        bool owned;
    };
    for (Row r : {Row{1000, 0, true}, Row{0, 1000, true}, Row{999, 999, false}}) {
        auto record = withTutorial();
        record.record = r.record;
        record.recordsurvival = r.survival;
        open("Accueil", record);
        EXPECT_EQ(flipItem(6).buy, r.owned) << r.record << " " << r.survival;
        EXPECT_FALSE(flipItem(6).buyable);
    }
}

TEST_F(ShopTest, FlipperSlotTwoIsEarnedInTheRubyCavernWhateverItsFlagSays) {
    auto record = withTutorial();
    record.RubyCaverncomplete = true;
    record.flipruby = false;
    open("Accueil", record);
    EXPECT_TRUE(flipItem(2).buy);

    record.RubyCaverncomplete = false;
    record.flipruby = true;
    open("Accueil", record);
    EXPECT_FALSE(flipItem(2).buy);
    // Locked: its control does nothing.
    record.coins = 5000;
    lc::Savesystem::SaveDataplayer(record);
    flipItem(2).change();
    EXPECT_EQ(stored(), record);
}

TEST_F(ShopTest, EquippingAFlipperSkinUpdatesItsPreviewAndTheHubPictureAtOnce) {
    extraTypes_ = [](engine::Registry& r) {
        r.add<FlipPicture>("FlipPicture").operation("refreshflipui", &FlipPicture::refreshflipui);
    };
    auto record = withTutorial();
    record.fliptris = true;
    open("Accueil", record);
    auto& picture = scene().createEntity("Picture").addComponent<FlipPicture>();
    engine::OperationCall call;
    call.target = engine::Ref<engine::Entity>(picture.entity());
    call.type = eng().registry().find("FlipPicture");
    call.operation = call.type->operation("refreshflipui");
    shop().uiflip = {call};
    const auto ballBefore = shownBy(*shop().displayball);

    ASSERT_TRUE(flipItem(1).buy);
    flipItem(1).change();
    EXPECT_EQ(stored().skinflip, "fliptris");
    EXPECT_EQ(shownBy(*shop().displayflip), engine::Resources::sprite("Skins/Flip/fliptris"));
    EXPECT_EQ(lc::Savesystem::flip, engine::Resources::sprite("Skins/Flip/fliptris"));
    EXPECT_EQ(picture.refreshes, 1);
    EXPECT_EQ(shownBy(*shop().displayball), ballBefore);

    ballItem(0).change(); // the default ball is owned from its template
    EXPECT_EQ(stored().skinball, "ballnormal");
    EXPECT_EQ(picture.refreshes, 1);
}

TEST_F(ShopTest, ARecordNamingNoPictureShowsTheDefaultSkins) {
    auto record = withTutorial();
    record.skinball = "nosuchball";
    record.skinflip = "nosuchflip";
    open("Accueil", record);
    EXPECT_EQ(shownBy(*shop().displayball), engine::Resources::sprite("Skins/Ball/ballnormal"));
    EXPECT_EQ(shownBy(*shop().displayflip), engine::Resources::sprite("Skins/Flip/flipnormal"));
}

TEST_F(ShopTest, APurchaseKeepsWhatAnotherSaveWroteSinceTheHubOpened) {
    auto record = withTutorial();
    record.coins = 500;
    open("Accueil", record);
    // The news window's save (or a cloud load) lands after the shop's keeper read the file.
    auto later = stored();
    later.newed2 = false;
    later.record = 321;
    lc::Savesystem::SaveDataplayer(later);
    ballItem(1).change();
    const auto after = stored();
    EXPECT_TRUE(after.tennis);
    EXPECT_FALSE(after.newed2);
    EXPECT_EQ(after.record, 321);
    EXPECT_EQ(after.coins, 350);
}

TEST_F(ShopTest, EveryItemSitsAtItsSlotWithAPictureOfItsName) {
    open("Accueil");
    for (bool flipper : {false, true}) {
        const auto& list = flipper ? shop().flips : shop().balls;
        ASSERT_EQ(list.size(), static_cast<size_t>(flipper ? lc::Shop::kFlipSlots : lc::Shop::kBallSlots));
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->id, static_cast<int>(i));
            EXPECT_EQ(list[i]->type, flipper);
            EXPECT_NE(engine::Resources::sprite((flipper ? "Skins/Flip/" : "Skins/Ball/") + list[i]->name),
                      nullptr)
                << list[i]->name;
        }
    }
    EXPECT_TRUE(ballItem(0).buy);
    EXPECT_TRUE(flipItem(0).buy);
}

} // namespace
} // namespace menutest
