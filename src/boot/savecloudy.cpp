#include "boot/savecloudy.h"

#include "boot/start.h"
#include "core/log.h"
#include "state/record_stream.h"
#include "state/savesystem.h"

namespace lc {

namespace {
// The answer reaches the object only while its holder still keeps it.
template <class T, class F>
void answerTo(const std::shared_ptr<SaveCloudy>& self, engine::Request<T> r, F f) {
    std::weak_ptr<SaveCloudy> weak = self;
    r.then([weak, f](const T& value) {
        if (auto s = weak.lock()) f(*s, value);
    });
}
} // namespace

std::shared_ptr<SaveCloudy> SaveCloudy::Instance(platform::Services& services) {
    return std::make_shared<SaveCloudy>(services);
}

void SaveCloudy::OpenSavedGame(const std::string& filename) {
    answerTo(shared_from_this(),
             services_.games->openSavedGame(filename, platform::DataSource::ReadCacheOrNetwork,
                                            platform::ConflictResolution::UseLongestPlaytime),
             [](SaveCloudy& s, const platform::OpenResult& r) { s.OnSavedGameOpened(r.status, r.game); });
}

void SaveCloudy::OnSavedGameOpened(platform::Status status, const platform::SavedGame& game) {
    if (status == platform::Status::Success) {
        if (m_saving)
            SaveGame(game, Savesystem::Getchain());
        else
            LoadGameData(game);
        return;
    }
    resumeBoot();
    core::log::warning(std::string("Error opening game: ") + platform::statusName(status));
}

void SaveCloudy::LoadGameData(const platform::SavedGame& game) {
    answerTo(shared_from_this(), services_.games->readSavedGame(game),
             [](SaveCloudy& s, const platform::ReadResult& r) { s.OnSavedGameDataRead(r.status, r.data); });
}

void SaveCloudy::OnSavedGameDataRead(platform::Status status, const std::optional<platform::Bytes>& data) {
    if (status == platform::Status::Success && data)
        ProcessCloudData(*data);
    else
        MergeWith(std::nullopt);
}

void SaveCloudy::ProcessCloudData(const platform::Bytes& cloudData) {
    MergeWith(cloudData);
}

void SaveCloudy::MergeWith(const std::optional<platform::Bytes>& other) {
    if (!other) {
        core::log::info("Loaded save string doesn't have any content");
    } else if (other->empty()) {
        core::log::info("Merged");
    } else if (auto decoded = decodeDataplayer(*other); !decoded) {
        // Not stored, and not reported as merged: the player file keeps what it had.
        core::log::error("Cloud save could not be read, the player file is kept: " + decoded.error().message);
    } else {
        Savesystem::Savechain(*other);
        core::log::info("Merged");
    }
    resumeBoot();
}

void SaveCloudy::SaveGame(const platform::SavedGame& game, const platform::Bytes& savedData) {
    // An empty chain means there is no player record to send; committing it would wipe the slot.
    if (savedData.empty()) {
        core::log::warning("No player record to send to the cloud; the cloud save is left as it was");
        return;
    }
    platform::SavedGameUpdate update;
    update.description = "Saved game at " + services_.device->localDateTime();
    answerTo(shared_from_this(), services_.games->commitSavedGame(game, update, savedData),
             [](SaveCloudy& s, const platform::CommitResult& r) { s.OnSavedGameWritten(r.status, r.game); });
}

void SaveCloudy::OnSavedGameWritten(platform::Status status, const platform::SavedGame&) {
    if (status == platform::Status::Success) core::log::info("Exported!");
}

void SaveCloudy::resumeBoot() {
    if (START* boot = sta.get()) boot->Begin();
}

} // namespace lc
