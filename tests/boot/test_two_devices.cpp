// Two data directories sharing one cloud directory are two devices on one account: what one device
// sends to the cloud slot, the other boots into.

#include "boot/savecloudy.h"
#include "boot_rig.h"
#include "platform/local_services.h"
#include "platform/sign_in_prompt.h"
#include "platform/video_show.h"
#include "state/savesystem.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using boot::test::BootRig;

platform::LocalServicesConfig deviceOn(const std::filesystem::path& data, const std::filesystem::path& cloud,
                                       platform::SignInPrompt& prompt, platform::AdOverlay& overlay) {
    platform::LocalServicesConfig c;
    c.dataDirectory = data;
    c.cloudDirectory = cloud;
    c.prompt = &prompt;
    c.adOverlay = &overlay;
    return c;
}

TEST(TwoDevices, ASecondDeviceSignedInToTheSameCloudBootsIntoTheFirstDevicesProgress) {
    platform::FixedSignInPrompt yes(true);
    platform::HeadlessAdOverlay overlay;
    BootRig first;
    const auto cloudDir = first.dir / "cloud";
    platform::installLocalServices(first.services, deviceOn(first.dir / "a", cloudDir, yes, overlay));
    std::filesystem::create_directories(first.dir / "a");
    lc::Savesystem::setDirectory((first.dir / "a").string());
    first.launch();
    first.run(2.0); // first launch on device A: signs in, finds an empty slot, opens the tutorial
    EXPECT_EQ(first.scene(), "New tutorial");

    lc::Dataplayer progress;
    progress.tutocomplete = true;
    progress.coins = 4321;
    lc::Savesystem::SaveDataplayer(progress);
    auto cloud = lc::SaveCloudy::Instance(first.services);
    cloud->m_saving = true;
    cloud->OpenSavedGame(lc::SaveCloudy::m_saveName);
    first.step(4);

    BootRig second;
    platform::installLocalServices(second.services, deviceOn(second.dir / "b", cloudDir, yes, overlay));
    std::filesystem::create_directories(second.dir / "b");
    lc::Savesystem::setDirectory((second.dir / "b").string());
    second.launch();
    second.step(12);
    EXPECT_EQ(second.scene(), "Accueil");
    EXPECT_EQ(lc::Savesystem::LoadDataplayer()->coins, 4321);
}

TEST(TwoDevices, ACloudDirectoryThatCannotBeWrittenLeavesThePlayerSignedOut) {
    platform::FixedSignInPrompt yes(true);
    platform::HeadlessAdOverlay overlay;
    BootRig rig;
    std::filesystem::create_directories(rig.dir / "a");
    { std::ofstream(rig.dir / "blocker") << "a file where the cloud directory would be"; }
    core::LogCapture log;
    platform::installLocalServices(rig.services,
                                   deviceOn(rig.dir / "a", rig.dir / "blocker" / "cloud", yes, overlay));
    lc::Savesystem::setDirectory((rig.dir / "a").string());
    rig.launch();
    rig.run(2.0);
    EXPECT_FALSE(rig.services.games->signedIn());
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "cloud"));
    EXPECT_EQ(rig.scene(), "New tutorial");
}

} // namespace
