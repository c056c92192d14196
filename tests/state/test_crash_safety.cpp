// A save killed at any moment (the process dies mid-write) leaves the player file holding either the
// record it had or the one being saved, never a cut file.

#include "state/record_stream.h"
#include "state/save_file.h"
#include "state/savesystem.h"
#include "support/temp_dir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace lc;

namespace {

Dataplayer numbered(int k) {
    Dataplayer p;
    p.coins = k;
    p.record = 1000 + k;
    // Vary the size too, so a cut or a mix of two records could not pass for one.
    p.skinball = std::string(static_cast<std::size_t>(k % 50), 'b');
    (*p.rubis)[k % 6] = "red";
    return p;
}

std::optional<Dataplayer> onDisk(const std::string& path) {
    auto r = decodeDataplayer(savefile::read(path).bytes);
    if (!r) return std::nullopt;
    return r.value();
}

} // namespace

TEST(CrashSafety, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewRecord) {
    test::TempDir dir;
    Savesystem::setDirectory(dir.path().string());
    const std::string path = Savesystem::playerPath();
    Savesystem::SaveDataplayer(numbered(0));

    std::mt19937 random(20240611); // only picks the moments of the kills
    int last = 0;
    for (int round = 0; round < 40; ++round) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Save record after record, telling the parent after each save has returned.
            ::close(done[0]);
            for (int k = last + 1;; ++k) {
                Savesystem::SaveDataplayer(numbered(k));
                if (::write(done[1], &k, sizeof k) != sizeof k) ::_exit(1);
            }
        }
        ::close(done[1]);
        ::usleep(static_cast<useconds_t>(random() % 15000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int completed = last, k = 0;
        while (::read(done[0], &k, sizeof k) == sizeof k)
            completed = k;
        ::close(done[0]);

        // The save after the last one reported may or may not have reached its rename.
        const auto record = onDisk(path);
        ASSERT_TRUE(record.has_value()) << "round " << round << ": the player file does not decode";
        ASSERT_TRUE(*record == numbered(completed) || *record == numbered(completed + 1))
            << "round " << round << ": file holds record " << record->coins << " after record " << completed;
        if (completed > 0) {
            const auto backup = onDisk(savefile::backupPath(path));
            ASSERT_TRUE(backup.has_value()) << "round " << round << ": the backup does not decode";
        }
        last = record->coins;
    }
    Savesystem::setDirectory(".");
}
