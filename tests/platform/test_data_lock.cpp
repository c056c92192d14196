// The data folder's lock: one game at a time, free again once the holder ends.

#include "platform/data_lock.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::DataLock;

TEST(DataLock, ASecondHolderIsToldTheFolderIsInUse) {
    platform::test::TempDir dir;
    DataLock first(dir.path());
    ASSERT_TRUE(first.held()) << first.error();
    DataLock second(dir.path());
    EXPECT_FALSE(second.held());
    EXPECT_NE(second.error().find("is in use by another Lava Climb"), std::string::npos) << second.error();
}

TEST(DataLock, TheFolderIsFreeAgainOnceTheHolderEnds) {
    platform::test::TempDir dir;
    { DataLock first(dir.path()); }
    EXPECT_TRUE(DataLock(dir.path()).held());

    // A holder that is killed lets go all the same.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        DataLock held(dir.path());
        char c = held.held() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_FALSE(DataLock(dir.path()).held());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(DataLock(dir.path()).held());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataLock, AFolderThatCannotHoldTheLockSaysWhy) {
    DataLock lock("/no/such/folder");
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.error().find("cannot lock the data folder /no/such/folder"), std::string::npos);

    // No folder found for the player: nothing is written where the game was started from.
    platform::test::TempDir here;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(here.path());
    DataLock none("");
    std::filesystem::current_path(before);
    EXPECT_FALSE(none.held());
    EXPECT_NE(none.error().find("give one with --data-dir"), std::string::npos) << none.error();
    EXPECT_FALSE(std::filesystem::exists(here.path() / DataLock::kFileName));
}

} // namespace
