// The boot controller: the update check and its fallback, the first run, the saved settings,
// sign-in and the first cloud load, and the choice of the first scene.

#include "boot_rig.h"
#include "core/log.h"
#include "engine/scene.h"
#include "engine/ui/controls.h"
#include "state/record_stream.h"
#include "state/savesystem.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

namespace {

using boot::test::BootRig;
using Call = platform::ScriptedGameServices::Call;

int countLog(const core::LogCapture& log, std::string_view text) {
    return static_cast<int>(std::count_if(log.entries().begin(), log.entries().end(),
                                          [&](const auto& e) { return e.text == text; }));
}

std::vector<char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

platform::UpdateInfoResult offer() {
    platform::UpdateInfoResult r;
    r.success = true;
    r.info.availability = platform::UpdateAvailability::UpdateAvailable;
    r.info.availableVersion = 42;
    r.info.flexibleAllowed = true;
    return r;
}

TEST(Boot, AQuickAnswerWithNoUpdateRunsTheMainStepAtOnceAndTheFallbackDoesNothing) {
    core::LogCapture log;
    BootRig rig;
    rig.games->script(Call::SignIn).fallback = platform::ScriptedAnswer::never(); // stay in the boot scene
    rig.launch();
    rig.step(2);
    EXPECT_EQ(countLog(log, "go to log"), 1);
    rig.run(10.0);
    EXPECT_EQ(countLog(log, "go to log"), 1);
    EXPECT_EQ(rig.games->count(Call::SignIn), 1);
    EXPECT_EQ(rig.scene(), "Boot");
}

TEST(Boot, AnUpdateCheckThatNeverAnswersRunsTheMainStepAtNineAndAHalfSeconds) {
    core::LogCapture log;
    BootRig rig;
    rig.update->infoAnswers = false;
    rig.games->script(Call::SignIn).fallback = platform::ScriptedAnswer::never();
    rig.launch();
    rig.run(9.45);
    EXPECT_EQ(countLog(log, "go to log"), 0);
    rig.run(0.1);
    EXPECT_EQ(countLog(log, "go to log"), 1);
}

TEST(Boot, AnAvailableUpdateHoldsTheMainStepUntilTheDownloadEndsAndTheBarShowsWholePercentages) {
    core::LogCapture log;
    BootRig rig;
    rig.update->info = offer();
    rig.update->progressSteps = {0.2f, 0.456f, 0.625f, 1.0f};
    rig.launch();
    std::set<std::string> shown;
    bool mainStepDuringDownload = false;
    for (int i = 0; i < 8; ++i) {
        rig.step();
        if (auto* bar = rig.engine->scene().find("Downloadbar/Panel/Percent")) {
            shown.insert(bar->getComponent<engine::Text>()->text);
            if (countLog(log, "go to log") > 0 && rig.update->completions == 0) mainStepDuringDownload = true;
        }
    }
    EXPECT_FALSE(mainStepDuringDownload);
    EXPECT_EQ(rig.update->updatesStarted, 1);
    EXPECT_EQ(rig.update->completions, 1);
    EXPECT_TRUE(shown.count("46%")) << "a progress of 0.456 shows as 46%";
    EXPECT_TRUE(shown.count("62%")) << "62.5 goes to the even neighbour";
    EXPECT_EQ(countLog(log, "go to log"), 1);
}

TEST(Boot, ADownloadThatNeverEndsKeepsTheMainStepBackPastTheFallback) {
    core::LogCapture log;
    BootRig rig;
    rig.update->info = offer();
    rig.update->progressSteps = {};
    rig.launch();
    rig.run(12.0);
    EXPECT_EQ(countLog(log, "go to log"), 0);
    EXPECT_NE(rig.engine->scene().find("Downloadbar"), nullptr);
}

TEST(Boot, AnUpdateThatCannotRestartTheGameIsLoggedAndTheGameGoesOn) {
    core::LogCapture log;
    BootRig rig;
    lc::Dataplayer done;
    done.tutocomplete = true;
    rig.writePlayer(done);
    lc::Savesystem::SaveDatasettings();
    rig.update->info = offer();
    rig.update->progressSteps = {1.0f};
    rig.launch();
    rig.step(6);
    EXPECT_TRUE(log.contains("Update could not finished"));
    EXPECT_EQ(rig.scene(), "Accueil");
}

TEST(Boot, TheFirstLaunchWritesBothFilesSetsTheLevelsAndTheRateAndOpensTheTutorialThroughTheLoadingScreen) {
    BootRig rig;
    rig.launch();
    rig.step(3);
    EXPECT_EQ(rig.device->cacheClears, 1);
    EXPECT_EQ(rig.device->vSync, 0);
    ASSERT_TRUE(rig.games->activation);
    EXPECT_TRUE(rig.games->activation->savedGames);
    EXPECT_TRUE(rig.games->activation->requestEmail);
    EXPECT_EQ(lc::Savesystem::LoadDataplayer(), lc::Dataplayer{});
    EXPECT_EQ(lc::Savesystem::LoadDatasettings(), lc::Datasettings{});
    EXPECT_EQ(rig.mixer.level("Musics"), -8.0f);
    EXPECT_EQ(rig.mixer.level("Sounds"), -8.0f);
    EXPECT_EQ(rig.device->frameRate, 60);
    EXPECT_NE(rig.engine->persistent().find("Loadingscreen"), nullptr);
    EXPECT_EQ(rig.scene(), "Boot");
    rig.run(0.5);
    EXPECT_EQ(rig.scene(), "New tutorial");
}

TEST(Boot, ExistingSaveFilesAreNotWrittenAtBoot) {
    BootRig rig;
    lc::Dataplayer player;
    player.coins = 12;
    rig.writePlayer(player);
    lc::Datasettings settings;
    settings.musicvolume = -20.0f;
    lc::Savesystem::SaveDatasettings(settings);
    const auto before = fileBytes(lc::Savesystem::playerPath());
    const auto settingsBefore = fileBytes(lc::Savesystem::settingsPath());
    rig.launch();
    rig.step(3);
    EXPECT_EQ(fileBytes(lc::Savesystem::playerPath()), before);
    EXPECT_EQ(fileBytes(lc::Savesystem::settingsPath()), settingsBefore);
    EXPECT_EQ(rig.mixer.level("Musics"), -20.0f);
}

TEST(Boot, TheSettingsFrameChoiceSetsTheTargetRate) {
    struct Case {
        int frame;
        int expected;
    };
    for (Case c : {Case{0, 30}, Case{1, 60}, Case{2, platform::kPlatformDefaultFrameRate}, Case{7, 45}}) {
        SCOPED_TRACE(c.frame);
        BootRig rig;
        rig.writePlayer({});
        lc::Datasettings settings;
        settings.frame = c.frame;
        lc::Savesystem::SaveDatasettings(settings);
        rig.device->frameRate = 45; // what the platform has before the boot
        rig.launch();
        rig.step(3);
        EXPECT_EQ(rig.device->frameRate, c.expected);
    }
}

TEST(Boot, APlayerAlreadySignedInGetsNoCloudLoad) {
    BootRig rig;
    rig.games->signedInState = true;
    rig.launch();
    rig.step(4);
    EXPECT_EQ(rig.games->count(Call::SignIn), 0);
    EXPECT_EQ(rig.games->count(Call::Open), 0);
}

TEST(Boot, ASuccessfulSignInStoresTheCloudCopyBeforeTheFirstSceneIsChosen) {
    core::LogCapture log;
    BootRig rig;
    rig.games->script(Call::SignIn).fallback = platform::ScriptedAnswer::with(platform::Status::Success);
    lc::Dataplayer cloud;
    cloud.tutocomplete = true;
    cloud.coins = 321;
    rig.games->then(Call::Read, platform::ScriptedAnswer::bytes(lc::encode(cloud), 3));
    rig.launch();
    rig.step(10);
    EXPECT_EQ(rig.games->count(Call::Open), 1);
    EXPECT_EQ(rig.games->calls.back().target, "savingplayer");
    EXPECT_TRUE(log.contains("Merged"));
    EXPECT_EQ(rig.scene(), "Accueil");
    EXPECT_EQ(lc::Savesystem::LoadDataplayer()->coins, 321);
}

TEST(Boot, AFailedOpeningIsLoggedWithTheStatusNameAndTheBootGoesOn) {
    core::LogCapture log;
    BootRig rig;
    rig.games->script(Call::SignIn).fallback = platform::ScriptedAnswer::with(platform::Status::Success);
    rig.games->then(Call::Open, platform::ScriptedAnswer::with(platform::Status::TimeOut));
    rig.launch();
    rig.step(6);
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "Error opening game: TimeOut"));
    EXPECT_EQ(rig.games->count(Call::Read), 0);
    rig.run(0.5);
    EXPECT_EQ(rig.scene(), "New tutorial");
}

TEST(Boot, CloudBytesThatDoNotDecodeLeaveThePlayerFileAsItWasAndTheBootGoesOn) {
    core::LogCapture log;
    BootRig rig;
    lc::Dataplayer local;
    local.coins = 5;
    rig.writePlayer(local);
    lc::Savesystem::SaveDatasettings();
    const auto before = fileBytes(lc::Savesystem::playerPath());
    rig.games->script(Call::SignIn).fallback = platform::ScriptedAnswer::with(platform::Status::Success);
    rig.games->then(Call::Read, platform::ScriptedAnswer::bytes({0x00, 0x01, 0x02, 0xff}));
    rig.launch();
    rig.step(8);
    EXPECT_EQ(fileBytes(lc::Savesystem::playerPath()), before);
    EXPECT_TRUE(log.contains(core::LogLevel::Error, "Cloud save could not be read"));
    EXPECT_FALSE(log.contains("Merged"));
    rig.run(0.5);
    EXPECT_EQ(rig.scene(), "New tutorial");
}

TEST(Boot, TheAdvertisingServiceIsStartedWithTheGameIdAndItsOutcomeLogged) {
    core::LogCapture log;
    BootRig rig;
    rig.launch();
    rig.step(4);
    EXPECT_TRUE(log.contains("Advertising initialization complete."));
}

} // namespace
