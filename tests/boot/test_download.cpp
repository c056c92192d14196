// The download bar: its slider and percentage, and its address.

#include "boot/download.h"
#include "boot_rig.h"
#include "engine/entity.h"
#include "engine/loader.h"
#include "engine/ui/controls.h"

#include <gtest/gtest.h>

namespace {

using boot::test::BootRig;

TEST(Download, TheBarShowsTheProgressOnItsSliderAndAsAWholePercentage) {
    struct Case {
        float progress;
        const char* text;
    };
    BootRig rig;
    rig.engine->openScene("Accueil");
    auto& bar = rig.engine->instantiate(rig.engine->loader().templateNamed("boot/downloadbar"), {0, 0, 0});
    auto* download = bar.getComponent<lc::Download>();
    ASSERT_NE(download, nullptr);
    for (Case c : {Case{0.0f, "0%"}, Case{0.456f, "46%"}, Case{0.125f, "12%"}, Case{0.375f, "38%"},
                   Case{1.0f, "100%"}}) {
        SCOPED_TRACE(c.text);
        download->progress = c.progress;
        download->stat();
        EXPECT_EQ(download->t->text, c.text);
        EXPECT_FLOAT_EQ(download->slid->value(), c.progress);
    }
}

TEST(Download, OnlyWebAddressesAreOpened) {
    BootRig rig;
    lc::Download download({&rig.services, &rig.mixer});
    download.OpenURL("https://lavaclimb.example.org/update");
    download.OpenURL("file:///etc/passwd");
    ASSERT_EQ(rig.device->openedUrls.size(), 1u);
    EXPECT_EQ(rig.device->openedUrls[0], "https://lavaclimb.example.org/update");
}

} // namespace
