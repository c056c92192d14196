// The cloud save: writing the player file to the slot, reading the slot into it, and the answers
// that come later, on the main thread.

#include "boot/savecloudy.h"
#include "boot_rig.h"
#include "core/log.h"
#include "state/record_stream.h"
#include "state/savesystem.h"

#include <gtest/gtest.h>

namespace {

using boot::test::BootRig;
using Call = platform::ScriptedGameServices::Call;

TEST(SaveCloudy, EveryInstanceIsANewObject) {
    BootRig rig;
    EXPECT_NE(lc::SaveCloudy::Instance(rig.services), lc::SaveCloudy::Instance(rig.services));
}

TEST(SaveCloudy, AWriteCommitsThePlayerFileAsItIsWhenTheSlotOpensWithADatedDescription) {
    core::LogCapture log;
    BootRig rig;
    lc::Dataplayer first;
    first.coins = 1;
    rig.writePlayer(first);
    auto cloud = lc::SaveCloudy::Instance(rig.services);
    cloud->m_saving = true;
    cloud->OpenSavedGame(lc::SaveCloudy::m_saveName);
    EXPECT_EQ(rig.games->count(Call::Open), 1);
    lc::Dataplayer later;
    later.coins = 2;
    rig.writePlayer(later); // saved between the request and the slot's opening
    rig.step(3);
    ASSERT_EQ(rig.games->count(Call::Commit), 1);
    const auto& commit = rig.games->calls.back();
    EXPECT_EQ(commit.description, "Saved game at 6/5/2024 1:04:09 PM");
    EXPECT_EQ(commit.data, lc::encode(later));
    EXPECT_TRUE(log.contains("Exported!"));
}

TEST(SaveCloudy, AWriteWithNoPlayerFileSendsNothing) {
    core::LogCapture log;
    BootRig rig;
    auto cloud = lc::SaveCloudy::Instance(rig.services);
    cloud->m_saving = true;
    cloud->OpenSavedGame(lc::SaveCloudy::m_saveName);
    rig.step(3);
    EXPECT_EQ(rig.games->count(Call::Commit), 0);
    EXPECT_FALSE(log.contains("Exported!"));
}

TEST(SaveCloudy, AFailedCommitLogsNothing) {
    core::LogCapture log;
    BootRig rig;
    rig.writePlayer({});
    rig.games->then(Call::Commit, platform::ScriptedAnswer::with(platform::Status::InternalError));
    auto cloud = lc::SaveCloudy::Instance(rig.services);
    cloud->m_saving = true;
    cloud->OpenSavedGame(lc::SaveCloudy::m_saveName);
    rig.step(3);
    EXPECT_EQ(rig.games->count(Call::Commit), 1);
    EXPECT_FALSE(log.contains("Exported!"));
}

TEST(SaveCloudy, ReadsThatBringNothingLeaveThePlayerFileAlone) {
    struct Case {
        const char* name;
        platform::ScriptedAnswer read;
        const char* logged;
    };
    const Case cases[] = {
        {"empty bytes", platform::ScriptedAnswer::bytes({}), "Merged"},
        {"no bytes", platform::ScriptedAnswer::with(platform::Status::Success),
         "Loaded save string doesn't have any content"},
        {"a failed read", platform::ScriptedAnswer::with(platform::Status::TimeOut),
         "Loaded save string doesn't have any content"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::LogCapture log;
        BootRig rig;
        lc::Dataplayer local;
        local.coins = 9;
        rig.writePlayer(local);
        rig.games->then(Call::Read, c.read);
        auto cloud = lc::SaveCloudy::Instance(rig.services);
        cloud->OpenSavedGame(lc::SaveCloudy::m_saveName);
        rig.step(3);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(lc::Savesystem::LoadDataplayer()->coins, 9);
    }
}

TEST(SaveCloudy, NoAnswerArrivesInsideTheAskingCall) {
    BootRig rig;
    auto cloud = lc::SaveCloudy::Instance(rig.services);
    cloud->OpenSavedGame(lc::SaveCloudy::m_saveName);
    EXPECT_EQ(rig.games->count(Call::Read), 0);
    rig.step();
    EXPECT_EQ(rig.games->count(Call::Read), 1);
}

TEST(SaveCloudy, AnObjectItsHolderDroppedHearsNoAnswer) {
    core::LogCapture log;
    BootRig rig;
    auto cloud = lc::SaveCloudy::Instance(rig.services);
    cloud->OpenSavedGame(lc::SaveCloudy::m_saveName);
    cloud.reset();
    rig.step(3);
    EXPECT_EQ(rig.games->count(Call::Read), 0);
}

TEST(SaveCloudy, AFailedOpeningOfAWriteIsLoggedAndTouchesNoBoot) {
    core::LogCapture log;
    BootRig rig;
    rig.writePlayer({});
    rig.games->then(Call::Open, platform::ScriptedAnswer::with(platform::Status::AuthenticationError));
    auto cloud = lc::SaveCloudy::Instance(rig.services);
    cloud->m_saving = true;
    cloud->OpenSavedGame(lc::SaveCloudy::m_saveName);
    rig.step(2);
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "Error opening game: AuthenticationError"));
    EXPECT_EQ(rig.games->count(Call::Commit), 0);
}

} // namespace
