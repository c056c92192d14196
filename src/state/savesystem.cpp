#include "state/savesystem.h"

#include "core/log.h"
#include "state/record_file.h"
#include "state/record_stream.h"
#include "state/save_file.h"
#include "state/save_writer.h"

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace lc {

namespace {

std::string& dataDirectory() {
    static std::string directory = ".";
    return directory;
}

// What this process last read from or wrote to each save file, to go on with when a read fails
// for a passing reason, and the files that failed before anything was read from them: a save over
// one of those would replace progress this process never saw, so they are left alone until they
// read again.
struct Memory {
    std::mutex mutex;
    std::map<std::string, std::vector<std::uint8_t>> last;
    std::set<std::string> unread;
};
Memory& memory() {
    static Memory m;
    return m;
}
void remember(const std::string& path, std::span<const std::uint8_t> bytes) {
    Memory& m = memory();
    std::lock_guard lock(m.mutex);
    m.last[path].assign(bytes.begin(), bytes.end());
    m.unread.erase(path);
}

// A read that fails for a passing reason (too many open files, a busy disk) is tried again a few
// times before it counts.
savefile::ReadResult readSave(const std::string& path) {
    constexpr int kTries = 3;
    auto file = savefile::read(path);
    for (int i = 1; i < kTries && file.status == savefile::ReadStatus::Unavailable; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * i));
        file = savefile::read(path);
    }
    return file;
}

// The data directory's writer, as process-wide as the directory itself.
SaveWriter*& writer() {
    static SaveWriter* w = nullptr;
    return w;
}

template <class Record> void saveRecord(const std::string& path, const Record& record) {
    {
        // Until a load reads it, the record in hand was made without what the file holds.
        Memory& m = memory();
        std::lock_guard lock(m.mutex);
        if (m.unread.contains(path)) {
            core::log::error("Could not save " + path +
                             ": it could not be read, and this save would replace what it holds");
            return;
        }
    }
    if (SaveWriter* w = writer()) {
        auto bytes = encode(record);
        remember(path, bytes);
        w->write(path, std::move(bytes),
                 [](std::span<const std::uint8_t> b) { return decodeAs<Record>(b).ok(); });
        return;
    }
    const SaveOutcome outcome = saveRecordFile(path, record);
    reportSave(path, outcome);
    if (outcome.saved) remember(path, encode(record));
}

bool fileExists(const std::string& path) {
    if (SaveWriter* w = writer(); w && w->pending(path)) return true;
    return savefile::exists(path);
}

// The file cannot be read now: it is left as it is, and the game goes on with what it last read
// or wrote, or else with a new record kept in memory only.
template <class Record> Record carryOn(const std::string& path, const std::string& problem) {
    Memory& m = memory();
    std::unique_lock lock(m.mutex);
    if (auto it = m.last.find(path); it != m.last.end()) {
        if (auto r = decodeAs<Record>(it->second)) {
            core::log::warning("Save file " + path + " cannot be read now (" + problem +
                               "); going on with the record in memory");
            return std::move(r).value();
        }
    }
    m.unread.insert(path);
    core::log::error("Save file " + path + " cannot be read now (" + problem +
                     "); left it as it is and going on with a new record, which is not saved over it");
    return Record{};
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
            else if (aside)
                remember(path, saved.bytes);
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
    auto file = readSave(path);
    if (file.status == savefile::ReadStatus::Unavailable) return carryOn<Record>(path, file.error);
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
    remember(path, file.bytes);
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
    Memory& m = memory();
    std::lock_guard lock(m.mutex);
    m.last.clear();
    m.unread.clear();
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
