// Savesystem: the save files in the data directory, first run, recovery from cut files, the cloud
// bytes and the skin look-ups.

#include "core/log.h"
#include "state/comforts.h"
#include "state/record_stream.h"
#include "state/save_file.h"
#include "state/savesystem.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lc;
using core::LogLevel;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fileBytes(const std::string& path) {
    return savefile::read(path).bytes;
}

void putBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Dataplayer progress(int coins) {
    Dataplayer p;
    p.coins = coins;
    p.record = coins * 2;
    p.skinball = "tennis";
    (*p.rubis)[1] = "blue";
    return p;
}

class SavesystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Savesystem::setDirectory(dir.path().string());
        engine::Resources::clear();
        Savesystem::ball.reset();
        Savesystem::flip.reset();
    }
    void TearDown() override {
        Savesystem::setDirectory(".");
        engine::Resources::clear();
    }

    test::TempDir dir;
    core::LogCapture log;
};

} // namespace

TEST_F(SavesystemTest, FilesLiveInTheDataDirectoryUnderTheirOwnNames) {
    EXPECT_EQ(Savesystem::playerPath(), dir.path().string() + "/savingplayer.issou");
    EXPECT_EQ(Savesystem::settingsPath(), dir.path().string() + "/savingsettings.issou");
}

TEST_F(SavesystemTest, OnTheFirstRunThereIsNoPlayerRecord) {
    EXPECT_TRUE(Savesystem::CheckData());
    EXPECT_FALSE(Savesystem::LoadDataplayer().has_value());
    EXPECT_TRUE(log.contains(LogLevel::Error, "No save file found in " + Savesystem::playerPath()));
    EXPECT_FALSE(Savesystem::LoadDatasettings().has_value());
    EXPECT_TRUE(log.contains(LogLevel::Error, "No save file found in " + Savesystem::settingsPath()));
}

TEST_F(SavesystemTest, ASettingsFileAloneIsStillAFirstRun) {
    Savesystem::SaveDatasettings();
    EXPECT_TRUE(Savesystem::CheckData());
}

TEST_F(SavesystemTest, TheFirstRunStepWritesBothRecordsFromDefaults) {
    Savesystem::SaveDataplayer();
    Savesystem::SaveDatasettings();
    EXPECT_FALSE(Savesystem::CheckData());
    EXPECT_EQ(Savesystem::LoadDataplayer(), Dataplayer{});
    EXPECT_EQ(Savesystem::LoadDatasettings(), Datasettings{});
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SavesystemTest, ASavedRecordLoadsBackAsASnapshot) {
    Savesystem::SaveDataplayer(progress(50));
    auto first = Savesystem::LoadDataplayer();
    Savesystem::SaveDataplayer(progress(60));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, progress(50));
    EXPECT_EQ(Savesystem::LoadDataplayer(), progress(60));

    Datasettings s;
    s.soundvolume = -20.5f;
    s.frame = 0;
    s.automode = false;
    Savesystem::SaveDatasettings(s);
    EXPECT_EQ(Savesystem::LoadDatasettings(), s);
}

TEST_F(SavesystemTest, EverySaveKeepsThePreviousGoodFileAsTheBackup) {
    Savesystem::SaveDataplayer(progress(1));
    EXPECT_FALSE(fs::exists(savefile::backupPath(Savesystem::playerPath())));
    Savesystem::SaveDataplayer(progress(2));
    Savesystem::SaveDataplayer(progress(3));
    auto backup = decodeDataplayer(fileBytes(savefile::backupPath(Savesystem::playerPath())));
    ASSERT_TRUE(backup.ok());
    EXPECT_EQ(backup.value(), progress(2));
}

TEST_F(SavesystemTest, ACutPlayerFileIsMovedAsideAndTheBackupRestored) {
    Savesystem::SaveDataplayer(progress(1));
    Savesystem::SaveDataplayer(progress(2));
    Bytes cut = fileBytes(Savesystem::playerPath());
    cut.resize(cut.size() / 2);
    putBytes(Savesystem::playerPath(), cut);

    EXPECT_EQ(Savesystem::LoadDataplayer(), progress(1));
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot be read"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "restored the backup"));
    EXPECT_EQ(fileBytes(Savesystem::playerPath() + ".bad1"), cut);
    EXPECT_EQ(Savesystem::LoadDataplayer(), progress(1)); // the restored file itself is good again
}

TEST_F(SavesystemTest, AnUnreadableFileWithNoGoodBackupStartsFromANewRecord) {
    putBytes(Savesystem::playerPath(), Bytes{0, 1, 2, 3});
    putBytes(savefile::backupPath(Savesystem::playerPath()), Bytes{9, 9});
    EXPECT_EQ(Savesystem::LoadDataplayer(), Dataplayer{});
    EXPECT_TRUE(log.contains(LogLevel::Error, "has no good backup"));
    EXPECT_EQ(fileBytes(Savesystem::playerPath() + ".bad1"), (Bytes{0, 1, 2, 3}));
    EXPECT_FALSE(Savesystem::CheckData());
    EXPECT_EQ(Savesystem::LoadDataplayer(), Dataplayer{});
}

TEST_F(SavesystemTest, AnUnreadableFileIsKeptAsideWhenASaveReplacesIt) {
    putBytes(Savesystem::playerPath(), Bytes{7, 7, 7});
    Savesystem::SaveDataplayer(progress(4));
    EXPECT_EQ(fileBytes(Savesystem::playerPath() + ".bad1"), (Bytes{7, 7, 7}));
    EXPECT_FALSE(fs::exists(savefile::backupPath(Savesystem::playerPath())));
    EXPECT_EQ(Savesystem::LoadDataplayer(), progress(4));
}

TEST_F(SavesystemTest, APlayerFileHoldingAnotherRecordLoadsAsNoneWithoutAMessage) {
    putBytes(Savesystem::playerPath(), encode(Datasettings{}));
    EXPECT_FALSE(Savesystem::LoadDataplayer().has_value());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(fs::exists(Savesystem::playerPath()));
}

TEST_F(SavesystemTest, AMissingSettingsFileBesideAPlayerFileIsMadeAgainFromDefaults) {
    Savesystem::SaveDataplayer();
    EXPECT_EQ(Savesystem::LoadDatasettings(), Datasettings{});
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Settings file missing in " + Savesystem::settingsPath()));
    EXPECT_TRUE(fs::exists(Savesystem::settingsPath()));
}

TEST_F(SavesystemTest, TheCloudBytesAreWhatAFreshWriteOfThePlayerFileHolds) {
    Savesystem::SaveDataplayer(progress(9));
    const Bytes chain = Savesystem::Getchain();
    EXPECT_EQ(chain, fileBytes(Savesystem::playerPath()));
    EXPECT_EQ(chain, encode(progress(9)));

    Savesystem::SaveDataplayer(progress(10));
    Savesystem::Savechain(chain);
    EXPECT_EQ(Savesystem::LoadDataplayer(), progress(9));
    Savesystem::Savechain(Savesystem::Getchain());
    EXPECT_EQ(Savesystem::LoadDataplayer(), progress(9));
}

TEST_F(SavesystemTest, CloudBytesThatAreNotAPlayerRecordLeaveThePlayerFileAsItWas) {
    Savesystem::SaveDataplayer(progress(5));
    const Bytes before = fileBytes(Savesystem::playerPath());
    Bytes cut = encode(progress(6));
    cut.pop_back();
    const Bytes cases[] = {Bytes{}, cut, Bytes{1, 2, 3}, encode(Datasettings{})};
    for (const Bytes& bytes : cases) {
        Savesystem::Savechain(bytes);
        EXPECT_EQ(fileBytes(Savesystem::playerPath()), before);
    }
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Cloud save not restored"));
}

TEST_F(SavesystemTest, GetchainWithNoPlayerFileIsEmpty) {
    EXPECT_TRUE(Savesystem::Getchain().empty());
}

TEST_F(SavesystemTest, SkinsResolveToTheirSpritesOrTheDefaultOnes) {
    const auto normalBall = engine::Resources::addSprite("Skins/Ball/ballnormal");
    const auto tennis = engine::Resources::addSprite("Skins/Ball/tennis");
    const auto normalFlip = engine::Resources::addSprite("Skins/Flip/flipnormal");
    const auto ruby = engine::Resources::addSprite("Skins/Flip/flipruby");
    struct Case {
        std::optional<std::string> ball, flip;
        engine::SpriteHandle wantBall, wantFlip;
    };
    const Case cases[] = {
        {"tennis", "flipruby", tennis, ruby},
        {"nosuchskin", "nosuchflip", normalBall, normalFlip},
        {std::nullopt, std::nullopt, normalBall, normalFlip},
        {"../tennis", "", normalBall, normalFlip},
    };
    for (const Case& c : cases) {
        Dataplayer p;
        p.skinball = c.ball;
        p.skinflip = c.flip;
        Savesystem::SaveDataplayer(p); // each look-up reads the file afresh
        Savesystem::ballskin();
        Savesystem::flipskin();
        EXPECT_EQ(Savesystem::ball, c.wantBall) << c.ball.value_or("(absent)");
        EXPECT_EQ(Savesystem::flip, c.wantFlip) << c.flip.value_or("(absent)");
    }
}

TEST_F(SavesystemTest, ASaveThatCannotWriteLogsAnErrorAndKeepsTheOldFile) {
    Savesystem::SaveDataplayer(progress(1));
    fs::create_directory(Savesystem::playerPath() + ".tmp");
    Savesystem::SaveDataplayer(progress(2));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Could not save " + Savesystem::playerPath()));
    fs::remove(Savesystem::playerPath() + ".tmp");
    EXPECT_EQ(Savesystem::LoadDataplayer(), progress(1));
}

namespace {

// Takes every descriptor the process may still open, so the next open fails with "too many open
// files", as a busy game can; gives them back at the end.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = 256;
        setrlimit(RLIMIT_NOFILE, &low);
        for (int fd; (fd = ::dup(0)) >= 0;)
            taken_.push_back(fd);
    }
    ~NoFreeDescriptors() {
        for (int fd : taken_)
            ::close(fd);
        setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    rlimit saved_{};
    std::vector<int> taken_;
};

// Ways a good player file can fail to read for a while, or be no file at all.
struct PassingFault {
    const char* name;
    bool remembered; // this process read or wrote the record before the fault
};

class SaveReadFault : public SavesystemTest, public ::testing::WithParamInterface<PassingFault> {};

} // namespace

TEST_P(SaveReadFault, AGoodFileThatCannotBeReadNowIsLeftAloneAndNotSavedOver) {
    Savesystem::SaveDataplayer(progress(1970));
    Savesystem::SaveDataplayer(progress(1971));
    const Bytes good = fileBytes(Savesystem::playerPath());
    if (!GetParam().remembered) Savesystem::setDirectory(dir.path().string()); // a fresh launch
    std::optional<Dataplayer> loaded;
    {
        NoFreeDescriptors busy;
        loaded = Savesystem::LoadDataplayer();
    }
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, GetParam().remembered ? progress(1971) : Dataplayer{});
    EXPECT_TRUE(log.contains("cannot be read now"));
    EXPECT_FALSE(fs::exists(Savesystem::playerPath() + ".bad1"));
    EXPECT_EQ(fileBytes(Savesystem::playerPath()), good);

    // Saves of the record made without the file do not replace it; the next load reads it.
    Dataplayer after = *loaded;
    after.coins += 3;
    Savesystem::SaveDataplayer(after);
    Savesystem::SaveDataplayer(after);
    EXPECT_EQ(Savesystem::LoadDataplayer(), GetParam().remembered ? after : progress(1971));
}

INSTANTIATE_TEST_SUITE_P(Savesystem, SaveReadFault,
                         ::testing::Values(PassingFault{"AtLaunch", false}, PassingFault{"InPlay", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What sits at the player's path is no file: it is never waited on, moved or replaced.
struct NotAFile {
    const char* name;
    void (*make)(const std::string& path);
};

class SaveNotAFile : public SavesystemTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(SaveNotAFile, IsNeitherWaitedOnNorMovedNorReplaced) {
    GetParam().make(Savesystem::playerPath());
    const auto type = fs::symlink_status(Savesystem::playerPath()).type();
    EXPECT_EQ(Savesystem::LoadDataplayer(), Dataplayer{});
    Savesystem::SaveDataplayer(progress(5));
    EXPECT_EQ(fs::symlink_status(Savesystem::playerPath()).type(), type);
    EXPECT_FALSE(fs::exists(Savesystem::playerPath() + ".bad1"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "not a regular file"));
    EXPECT_TRUE(Comforts::load(dir.path().string()) == Comforts{}); // the comforts read gives up too
}

INSTANTIATE_TEST_SUITE_P(
    Savesystem, SaveNotAFile,
    ::testing::Values(NotAFile{"AFifo",
                               [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
                      NotAFile{"AFolder", [](const std::string& p) { fs::create_directory(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavesystemTest, AFifoForTheComfortsIsNotWaitedOn) {
    ASSERT_EQ(::mkfifo(Comforts::path(dir.path().string()).c_str(), 0644), 0);
    EXPECT_TRUE(Comforts::load(dir.path().string()) == Comforts{});
    EXPECT_FALSE(Comforts{}.save(dir.path().string()));
    EXPECT_EQ(fs::status(Comforts::path(dir.path().string())).type(), fs::file_type::fifo);
}
