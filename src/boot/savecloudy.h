#pragma once
// SaveCloudy: moves the player record between the cloud slot "savingplayer" and the player file.
// A plain object, never on an entity: each holder keeps the one it got from Instance().

#include "engine/object.h"
#include "platform/game_services.h"
#include "platform/services.h"

#include <memory>
#include <optional>
#include <string>

namespace lc {

class START;

class SaveCloudy : public std::enable_shared_from_this<SaveCloudy> {
public:
    // The slot every caller opens.
    static inline const std::string m_saveName = "savingplayer";

    // The direction of the openings made through this object: true writes the slot, false reads it.
    bool m_saving = false;
    // The boot controller to resume when a read ends; set only by the boot.
    engine::Ref<START> sta;

    // A new object on every call.
    static std::shared_ptr<SaveCloudy> Instance(platform::Services& services);
    explicit SaveCloudy(platform::Services& services) : services_(services) {}

    void OpenSavedGame(const std::string& filename);
    void OnSavedGameOpened(platform::Status status, const platform::SavedGame& game);
    void LoadGameData(const platform::SavedGame& game);
    void OnSavedGameDataRead(platform::Status status, const std::optional<platform::Bytes>& data);
    void ProcessCloudData(const platform::Bytes& cloudData);
    // Stores a fetched copy (none: the read brought nothing) and resumes the boot.
    void MergeWith(const std::optional<platform::Bytes>& other);
    void SaveGame(const platform::SavedGame& game, const platform::Bytes& savedData);
    void OnSavedGameWritten(platform::Status status, const platform::SavedGame& game);

private:
    void resumeBoot();

    platform::Services& services_;
};

} // namespace lc
