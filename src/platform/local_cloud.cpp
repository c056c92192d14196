#include "platform/local_cloud.h"

#include "platform/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::optional<json> readJson(const fs::path& path) {
    auto text = readWholeFile(path);
    if (!text) return std::nullopt;
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

bool writeJson(const fs::path& path, const json& j, std::string& why) {
    return writeFileAtomically(path, j.dump(2) + "\n", why);
}

// A version number from a file name "12.json" or "12.bin"; 0 for anything else.
// A field of a stored object, or `fallback` when it is missing or of another type: a file
// edited by hand or written by another version must not stop the game.
template <class T> T field(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else if constexpr (std::is_integral_v<T>) {
        return it->is_number_integer() ? it->get<T>() : fallback;
    } else {
        return it->is_string() ? it->get<T>() : fallback;
    }
}

int versionNumber(const fs::path& file, std::string_view extension) {
    if (file.extension() != extension) return 0;
    std::string stem = file.stem().string();
    if (stem.empty() || stem.size() > 9 || !std::all_of(stem.begin(), stem.end(), ::isdigit)) return 0;
    return std::stoi(stem);
}

int highestNumber(const fs::path& dir) {
    int highest = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        highest =
            std::max({highest, versionNumber(entry.path(), ".bin"), versionNumber(entry.path(), ".json")});
    return highest;
}

// Writes `data` under a new version number of its own: the name is claimed with link(), which
// fails rather than replacing, so two devices writing at once never take the same number.
int claimVersion(const fs::path& dir, const Bytes& data, std::string& why) {
    fs::path temp = dir / (".incoming-" + std::to_string(::getpid()));
    if (!writeFileAtomically(temp, data, why)) return 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int number = highestNumber(dir) + 1;
        fs::path target = dir / (std::to_string(number) + ".bin");
        if (::link(temp.c_str(), target.c_str()) == 0) {
            ::unlink(temp.c_str());
            return number;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links (the browser's): a rename once the name is seen free.
        // Only one page writes such a folder, so nobody can take the name in between.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK || errno == ENOSYS) {
            std::error_code ec;
            if (fs::exists(target, ec)) continue;
            if (::rename(temp.c_str(), target.c_str()) == 0) return number;
        }
        why = "cannot write " + target.string() + ": " + std::strerror(errno);
        break;
    }
    ::unlink(temp.c_str());
    if (why.empty()) why = "no free version number in " + dir.string();
    return 0;
}

json metadataJson(const SavedGameMetadata& m, int base) {
    return json{{"description", m.description},
                {"modifiedUnixMs", m.modifiedUnixMs},
                {"playTimeMs", m.playTime.count()},
                {"base", base}};
}

} // namespace

bool isValidSlotName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

bool LocalCloud::prepare(bool withEmail, std::string& why) {
    std::error_code ec;
    fs::create_directories(dir_ / "saves", ec);
    if (ec) {
        why = "cannot create " + (dir_ / "saves").string() + ": " + ec.message();
        return false;
    }
    fs::path probe = dir_ / ".writable";
    if (!writeFileAtomically(probe, std::string_view("ok\n"), why)) return false;
    fs::remove(probe, ec);
    if (!readJson(dir_ / "account.json")) {
        json account{{"player", "Player"}};
        if (withEmail) account["email"] = "player@lavaclimb.local";
        if (!writeJson(dir_ / "account.json", account, why)) return false;
    }
    return true;
}

std::string LocalCloud::playerName() const {
    auto account = readJson(dir_ / "account.json");
    if (account && account->contains("player") && (*account)["player"].is_string())
        return (*account)["player"].get<std::string>();
    return "Player";
}

std::vector<CloudVersion> LocalCloud::versions(std::string_view slot) const {
    std::vector<CloudVersion> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(slotDir(slot), ec)) {
        int number = versionNumber(entry.path(), ".json");
        if (number == 0) continue;
        auto meta = readJson(entry.path());
        if (!meta) continue;
        CloudVersion v;
        v.number = number;
        v.metadata.name = std::string(slot);
        v.metadata.description = field<std::string>(*meta, "description", "");
        v.metadata.modifiedUnixMs = field<std::int64_t>(*meta, "modifiedUnixMs", 0);
        v.metadata.playTime = std::chrono::milliseconds(field<std::int64_t>(*meta, "playTimeMs", 0));
        out.push_back(std::move(v));
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    return out;
}

std::optional<CloudVersion> LocalCloud::settleByPlayTime(std::string_view slot) {
    auto all = versions(slot);
    if (all.empty()) return std::nullopt;
    auto best = std::max_element(all.begin(), all.end(), [](const CloudVersion& a, const CloudVersion& b) {
        if (a.metadata.playTime != b.metadata.playTime) return a.metadata.playTime < b.metadata.playTime;
        return a.number < b.number;
    });
    std::error_code ec;
    for (const auto& v : all) {
        if (v.number == best->number) continue;
        fs::remove(slotDir(slot) / (std::to_string(v.number) + ".json"), ec);
        fs::remove(slotDir(slot) / (std::to_string(v.number) + ".bin"), ec);
    }
    return *best;
}

std::optional<Bytes> LocalCloud::readVersion(std::string_view slot, int number) const {
    auto text = readWholeFile(slotDir(slot) / (std::to_string(number) + ".bin"));
    if (!text) return std::nullopt;
    return Bytes(text->begin(), text->end());
}

std::optional<CloudVersion> LocalCloud::writeVersion(std::string_view slot, int base,
                                                     const SavedGameMetadata& metadata, const Bytes& data,
                                                     std::string& why) {
    fs::path dir = slotDir(slot);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        why = "cannot create " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    int number = claimVersion(dir, data, why);
    if (number == 0) return std::nullopt;
    // The metadata file is the commit point: until it exists the version is not there.
    if (!writeJson(dir / (std::to_string(number) + ".json"), metadataJson(metadata, base), why)) {
        fs::remove(dir / (std::to_string(number) + ".bin"), ec);
        return std::nullopt;
    }
    if (base != 0) {
        fs::remove(dir / (std::to_string(base) + ".json"), ec);
        fs::remove(dir / (std::to_string(base) + ".bin"), ec);
    }
    CloudVersion v{number, metadata};
    v.metadata.name = std::string(slot);
    return v;
}

bool LocalCloud::postScore(std::string_view leaderboard, std::int64_t score, std::string& why) {
    json boards = readJson(dir_ / "leaderboards.json").value_or(json::object());
    std::string id(leaderboard);
    if (boards.contains(id) && boards[id].is_number_integer() && boards[id].get<std::int64_t>() >= score)
        return true;
    boards[id] = score;
    return writeJson(dir_ / "leaderboards.json", boards, why);
}

std::map<std::string, std::int64_t> LocalCloud::bestScores() const {
    std::map<std::string, std::int64_t> out;
    json boards = readJson(dir_ / "leaderboards.json").value_or(json::object());
    for (auto it = boards.begin(); it != boards.end(); ++it)
        if (it->is_number_integer()) out[it.key()] = it->get<std::int64_t>();
    return out;
}

bool LocalCloud::updateAchievement(std::string_view id, std::string& why,
                                   const std::function<void(Achievement&)>& change) {
    json all = readJson(dir_ / "achievements.json").value_or(json::object());
    std::string key(id);
    Achievement a;
    if (all.contains(key) && all[key].is_object()) {
        a.steps = field<int>(all[key], "steps", 0);
        a.unlocked = field<bool>(all[key], "unlocked", false);
    }
    change(a);
    all[key] = json{{"steps", a.steps}, {"unlocked", a.unlocked}};
    return writeJson(dir_ / "achievements.json", all, why);
}

bool LocalCloud::incrementAchievement(std::string_view id, int steps, int totalSteps, std::string& why) {
    return updateAchievement(id, why, [&](Achievement& a) {
        if (a.unlocked) return;
        a.steps = totalSteps > 0 ? std::min(totalSteps, a.steps + std::max(0, steps))
                                 : a.steps + std::max(0, steps);
        if (totalSteps > 0 && a.steps >= totalSteps) a.unlocked = true;
    });
}

bool LocalCloud::reportAchievementProgress(std::string_view id, double percent, int totalSteps,
                                           std::string& why) {
    return updateAchievement(id, why, [&](Achievement& a) {
        if (a.unlocked) return;
        double p = std::clamp(percent, 0.0, 100.0);
        if (totalSteps > 0) a.steps = std::max(a.steps, static_cast<int>(std::floor(p / 100.0 * totalSteps)));
        if (p >= 100.0) a.unlocked = true;
    });
}

std::map<std::string, LocalCloud::Achievement> LocalCloud::achievements() const {
    std::map<std::string, Achievement> out;
    json all = readJson(dir_ / "achievements.json").value_or(json::object());
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->is_object())
            out[it.key()] = {field<int>(*it, "steps", 0), field<bool>(*it, "unlocked", false)};
    return out;
}

} // namespace platform
