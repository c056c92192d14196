#pragma once
// Savesystem: the static operations that save and load the two records, carry the player record to
// and from the cloud slot, and resolve the equipped skins into the current skin sprites.

#include "engine/resources.h"
#include "state/dataplayer.h"
#include "state/datasettings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lc {

class SaveWriter;

class Savesystem {
public:
    // The picture of the equipped ball skin; absent until the first ball-skin look-up.
    static inline engine::SpriteHandle ball;
    // The picture of the equipped flipper skin; absent until the first flipper-skin look-up.
    static inline engine::SpriteHandle flip;

    Savesystem() = delete;

    // The persistent data directory, set by the platform layer at boot (default ".").
    static void setDirectory(std::string directory);
    static const std::string& directory();
    static std::string playerPath();   // directory + "/savingplayer.issou"
    static std::string settingsPath(); // directory + "/savingsettings.issou"

    // Saves replace the whole file atomically, keeping its previous good content as a backup.
    // With no record, the first-run record is saved.
    static void SaveDataplayer();
    static void SaveDataplayer(const Dataplayer& data);
    static void SaveDatasettings();
    static void SaveDatasettings(const Datasettings& data);

    // None when the file is missing (logged as an error) or holds another record. A file that cannot be
    // read is moved aside and the backup restored; with no good backup the first-run record is saved.
    static std::optional<Dataplayer> LoadDataplayer();
    // As above; a settings file missing beside an existing player file is made again from defaults.
    static std::optional<Datasettings> LoadDatasettings();

    // Saves go through `writer` (on a thread of its own) from now on; none writes them on the caller's
    // thread. Readers get a save still on its way to the disk, as if it were there.
    static void useWriter(SaveWriter* writer);
    // Returns once every save made so far is on disk.
    static void flush();
    // A save file's bytes as the next reader sees them (a save on its way to the disk included).
    static std::optional<std::vector<std::uint8_t>> fileBytes(const std::string& path);

    // True when there is no player file (the first run).
    static bool CheckData();

    // The player record as the bytes of one stream, for the cloud slot; empty when there is none.
    static std::vector<std::uint8_t> Getchain();
    // Decodes cloud bytes and saves the player record they hold; anything else leaves the file alone.
    static void Savechain(std::span<const std::uint8_t> data);

    // Looks up the equipped skins' sprites, falling back to the default skins.
    static void ballskin();
    static void flipskin();
};

} // namespace lc
