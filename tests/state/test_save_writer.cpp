// Saves written on a thread of their own: readers see them at once, the disk gets the newest with
// the previous good record as its backup, quitting writes what waits, and failures still say so.

#include "core/log.h"
#include "state/record_stream.h"
#include "state/save_file.h"
#include "state/save_writer.h"
#include "state/savesystem.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lc;

namespace {

Dataplayer coins(int n) {
    Dataplayer p;
    p.coins = n;
    return p;
}

int coinsIn(const std::string& path) {
    auto file = savefile::read(path);
    if (file.status != savefile::ReadStatus::Ok) return -1;
    auto r = decodeAs<Dataplayer>(file.bytes);
    return r ? r.value().coins : -2;
}

class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override { Savesystem::setDirectory(dir.path().string()); }
    void TearDown() override {
        Savesystem::useWriter(nullptr);
        Savesystem::setDirectory(".");
    }
    test::TempDir dir;
};

TEST_F(SaveWriterTest, ASaveOnItsWayIsWhatReadersGetAndTheDiskEndsWithTheNewestAndABackup) {
    Savesystem::SaveDataplayer(coins(1)); // on disk before the writer takes over
    {
        SaveWriter writer;
        Savesystem::useWriter(&writer);
        for (int n = 2; n <= 40; ++n) {
            Savesystem::SaveDataplayer(coins(n));
            // Every reader sees the save just made, written or not.
            ASSERT_EQ(Savesystem::LoadDataplayer()->coins, n);
            ASSERT_FALSE(Savesystem::CheckData());
        }
        writer.flush();
        EXPECT_EQ(coinsIn(Savesystem::playerPath()), 40);
        // The backup is a good earlier record (saves waiting behind a newer one are skipped).
        const int backup = coinsIn(savefile::backupPath(Savesystem::playerPath()));
        EXPECT_GE(backup, 1);
        EXPECT_LT(backup, 40);
        Savesystem::SaveDatasettings(Datasettings{});
        Savesystem::SaveDataplayer(coins(41));
        Savesystem::useWriter(nullptr);
    } // the writer ends: what waited is written first
    EXPECT_EQ(coinsIn(Savesystem::playerPath()), 41);
    EXPECT_TRUE(savefile::exists(Savesystem::settingsPath()));
}

TEST_F(SaveWriterTest, AFirstRunsFilesCountAsThereFromTheMomentTheyAreSaved) {
    SaveWriter writer;
    Savesystem::useWriter(&writer);
    ASSERT_TRUE(Savesystem::CheckData());
    Savesystem::SaveDataplayer();
    EXPECT_FALSE(Savesystem::CheckData());
    // The settings file is not made again from defaults over a player file still on its way.
    Datasettings quiet;
    quiet.musicvolume = -20.0f;
    Savesystem::SaveDatasettings(quiet);
    EXPECT_FLOAT_EQ(Savesystem::LoadDatasettings()->musicvolume, -20.0f);
    EXPECT_TRUE(Savesystem::fileBytes(Savesystem::playerPath()).has_value());
}

TEST_F(SaveWriterTest, AWriteThatFailsIsLoggedAsOnTheGameThread) {
    core::LogCapture log;
    Savesystem::setDirectory((dir.path() / "missing" / "folder").string());
    SaveWriter writer;
    Savesystem::useWriter(&writer);
    Savesystem::SaveDataplayer(coins(5));
    writer.flush();
    Savesystem::useWriter(nullptr);
    EXPECT_TRUE(log.contains(core::LogLevel::Error, "Could not save"));
}

} // namespace
