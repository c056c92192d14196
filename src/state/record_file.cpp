#include "state/record_file.h"

#include "state/save_file.h"

#include <algorithm>

namespace lc {

SaveOutcome saveWithBackup(const std::string& path, std::span<const std::uint8_t> bytes, StreamCheck isGood) {
    SaveOutcome outcome;
    // Never put a file on disk that loading would refuse (a record past the reader's limits).
    if (!isGood(bytes)) {
        outcome.error = "the record would not read back, so it was not written";
        return outcome;
    }
    if (bytes.size() > savefile::kMaxFileBytes) {
        outcome.error = "the record is " + std::to_string(bytes.size()) + " bytes, over the " +
                        std::to_string(savefile::kMaxFileBytes) +
                        " a save file may hold, so it was not written";
        return outcome;
    }
    const auto current = savefile::read(path);
    // What is there could not be looked at (or is no file of ours): writing would risk losing it.
    if (current.status == savefile::ReadStatus::Unavailable) {
        outcome.error = current.error + "; left it as it is";
        return outcome;
    }
    if (current.status == savefile::ReadStatus::Ok) {
        std::string error;
        if (isGood(current.bytes)) {
            const bool unchanged =
                std::equal(current.bytes.begin(), current.bytes.end(), bytes.begin(), bytes.end());
            // Saving the same record again keeps the older backup, which is just as good.
            if (!unchanged && !savefile::replace(savefile::backupPath(path), current.bytes, error))
                outcome.warning = "could not keep the backup: " + error;
        } else if (!savefile::keepAside(path, current.bytes, error)) {
            outcome.warning = "could not keep a copy of the unreadable file: " + error;
        }
    }
    outcome.saved = savefile::replace(path, bytes, outcome.error);
    return outcome;
}

} // namespace lc
