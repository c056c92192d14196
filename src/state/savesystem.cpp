#include "state/savesystem.h"

#include "core/log.h"
#include "state/record_file.h"
#include "state/record_stream.h"
#include "state/save_file.h"
#include "state/save_writer.h"

namespace lc {

namespace {

std::string& dataDirectory() {
    static std::string directory = ".";
    return directory;
}

// The data directory's writer, as process-wide as the directory itself.
SaveWriter*& writer() {
    static SaveWriter* w = nullptr;
    return w;
}

template <class Record> void saveRecord(const std::string& path, const Record& record) {
    if (SaveWriter* w = writer()) {
        w->write(path, encode(record),
                 [](std::span<const std::uint8_t> b) { return decodeAs<Record>(b).ok(); });
        return;
    }
    reportSave(path, saveRecordFile(path, record));
}

bool fileExists(const std::string& path) {
    if (SaveWriter* w = writer(); w && w->pending(path)) return true;
    return savefile::exists(path);
}

// The file cannot be read: move it aside, then take the backup, or else start from a new record.
template <class Record> Record recover(const std::string& path, const std::string& problem) {
    std::string error;
    const auto aside = savefile::moveAside(path, error);
    const std::string moved = aside ? "moved it to " + *aside : "could not move it aside (" + error + ")";
    const std::string backup = savefile::backupPath(path);

    const auto saved = savefile::read(backup);
    if (saved.status == savefile::ReadStatus::Ok) {
        if (auto r = decodeAs<Record>(saved.bytes)) {
            core::log::error("Save file " + path + " cannot be read (" + problem + "); " + moved +
                             " and restored the backup " + backup);
            // Writing over a bad file that could not be moved would lose it; the next save will keep it.
            if (aside && !savefile::replace(path, saved.bytes, error))
                core::log::error("Could not restore " + path + ": " + error);
            return std::move(r).value();
        }
    }
    core::log::error("Save file " + path + " cannot be read (" + problem + ") and has no good backup; " +
                     moved + " and started from a new record");
    Record fresh;
    if (aside) saveRecord(path, fresh);
    return fresh;
}

template <class Record> std::optional<Record> loadRecord(const std::string& path) {
    // A save still on its way to the disk is the record: it was checked to read back.
    if (SaveWriter* w = writer())
        if (auto bytes = w->pending(path))
            if (auto r = decodeAs<Record>(*bytes)) return std::move(r).value();
    auto file = savefile::read(path);
    if (file.status == savefile::ReadStatus::Missing) {
        core::log::error("No save file found in " + path);
        return std::nullopt;
    }
    if (file.status == savefile::ReadStatus::Failed) return recover<Record>(path, file.error);
    std::vector<std::string> notes;
    auto r = decodeAs<Record>(file.bytes, &notes);
    if (!r) {
        // A readable stream of another record is not damage to repair: none, without a message.
        if (r.error().kind == StreamError::Kind::OtherRecord) return std::nullopt;
        return recover<Record>(path, r.error().message);
    }
    for (const auto& note : notes)
        core::log::warning(path + ": " + note);
    return std::move(r).value();
}

engine::SpriteHandle skinSprite(const std::string& folder, const std::optional<std::string>& name,
                                const char* fallback) {
    if (name) {
        if (auto sprite = engine::Resources::sprite(folder + *name)) return sprite;
    }
    return engine::Resources::sprite(folder + fallback);
}

} // namespace

void Savesystem::setDirectory(std::string directory) {
    dataDirectory() = std::move(directory);
}
const std::string& Savesystem::directory() {
    return dataDirectory();
}
std::string Savesystem::playerPath() {
    return dataDirectory() + "/savingplayer.issou";
}
std::string Savesystem::settingsPath() {
    return dataDirectory() + "/savingsettings.issou";
}

void Savesystem::SaveDataplayer() {
    SaveDataplayer(Dataplayer{});
}
void Savesystem::SaveDataplayer(const Dataplayer& data) {
    saveRecord(playerPath(), data);
}
void Savesystem::SaveDatasettings() {
    SaveDatasettings(Datasettings{});
}
void Savesystem::SaveDatasettings(const Datasettings& data) {
    saveRecord(settingsPath(), data);
}

std::optional<Dataplayer> Savesystem::LoadDataplayer() {
    return loadRecord<Dataplayer>(playerPath());
}

std::optional<Datasettings> Savesystem::LoadDatasettings() {
    const std::string path = settingsPath();
    if (!fileExists(path) && fileExists(playerPath())) {
        // The first-run step looks only at the player file, so nothing else would make this one again.
        core::log::warning("Settings file missing in " + path + "; made it again from defaults");
        const Datasettings defaults;
        saveRecord(path, defaults);
        return defaults;
    }
    return loadRecord<Datasettings>(path);
}

bool Savesystem::CheckData() {
    return !fileExists(playerPath());
}

void Savesystem::useWriter(SaveWriter* w) {
    writer() = w;
}

void Savesystem::flush() {
    if (SaveWriter* w = writer()) w->flush();
}

std::optional<std::vector<std::uint8_t>> Savesystem::fileBytes(const std::string& path) {
    if (SaveWriter* w = writer())
        if (auto bytes = w->pending(path)) return bytes;
    auto file = savefile::read(path);
    if (file.status != savefile::ReadStatus::Ok) return std::nullopt;
    return std::move(file.bytes);
}

std::vector<std::uint8_t> Savesystem::Getchain() {
    const auto player = LoadDataplayer();
    if (!player) return {};
    return encode(*player);
}

void Savesystem::Savechain(std::span<const std::uint8_t> data) {
    if (data.empty()) return;
    std::vector<std::string> notes;
    auto r = decodeDataplayer(data, &notes);
    if (!r) {
        core::log::warning("Cloud save not restored: " + r.error().message);
        return;
    }
    for (const auto& note : notes)
        core::log::warning("Cloud save: " + note);
    // Decoded and written again, so the file always holds a stream of our own making.
    SaveDataplayer(r.value());
}

void Savesystem::ballskin() {
    const auto player = LoadDataplayer();
    ball = skinSprite("Skins/Ball/", player ? player->skinball : std::nullopt, "ballnormal");
}

void Savesystem::flipskin() {
    const auto player = LoadDataplayer();
    flip = skinSprite("Skins/Flip/", player ? player->skinflip : std::nullopt, "flipnormal");
}

} // namespace lc
