#include "platform/remote_game_services.h"

#include "core/log.h"
#include "core/text_cut.h"
#include "platform/account_ids.h"
#include "platform/atomic_file.h"
#include "platform/base64.h"
#include "platform/local_cloud.h"
#include "platform/local_game_services.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kMaxStepsPerCall = 10000;

// A saved-game revision: the server version it was made from, and the outbox key of a commit
// still waiting to reach the server ("12", or "12+<key>").
struct Revision {
    std::int64_t version = -1;
    std::string pending;
};

Revision readRevision(const std::string& text) {
    Revision r;
    auto plus = text.find('+');
    std::string number = text.substr(0, plus);
    std::int64_t v = -1;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (ec != std::errc() || end != number.data() + number.size() || v < 0) return r;
    r.version = v;
    if (plus != std::string::npos) r.pending = text.substr(plus + 1);
    return r;
}

template <class T> T jsonField(const json& j, const char* key, T fallback) {
    auto it = j.is_object() ? j.find(key) : j.end();
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>)
        return it->is_boolean() ? it->template get<bool>() : fallback;
    else if constexpr (std::is_integral_v<T>)
        return it->is_number_integer() ? it->template get<T>() : fallback;
    else
        return it->is_string() ? it->template get<T>() : fallback;
}

// A slot answer of the server (or a commit body) as the game sees it.
SavedGameMetadata metadataOf(const std::string& name, const json& slot) {
    SavedGameMetadata m;
    m.name = name;
    m.description = jsonField<std::string>(slot, "description", "");
    m.modifiedUnixMs = jsonField<std::int64_t>(slot, "modifiedUnixMs", 0);
    m.playTime = std::chrono::milliseconds(jsonField<std::int64_t>(slot, "playTimeMs", 0));
    return m;
}

json memberOf(const json& j, const char* key) {
    auto it = j.is_object() ? j.find(key) : j.end();
    return it == j.end() ? json() : *it;
}

bool isServerSlotName(const std::string& name) {
    return name.size() <= 64 && isValidSlotName(name);
}

std::string escapedPath(const std::string& id) {
    // The game's ids are letters, digits, dots and underscores; anything else is refused before.
    return id;
}

bool isPlainId(const std::string& id) {
    // No leading dot: "." and ".." would be path steps in the address, not names.
    return !id.empty() && id.size() <= 100 && id.front() != '.' &&
           std::all_of(id.begin(), id.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
           });
}

Status statusOf(const ApiAnswer& a) {
    if (!a.reached()) return Status::TimeOut;
    if (a.status == 401 || a.status == 403) return Status::AuthenticationError;
    if (a.status == 400 || a.status == 404 || a.status == 413) return Status::BadInput;
    return Status::InternalError;
}

} // namespace

RemoteGameServicesConfig withGameAccount(RemoteGameServicesConfig config) {
    LocalGameServicesConfig local = withGameAccount(LocalGameServicesConfig{});
    config.leaderboardTitles = local.leaderboardTitles;
    config.achievementSteps = local.achievementSteps;
    return config;
}

fs::path onlineFolder(const fs::path& dataDirectory, const std::string& serverUrl) {
    std::string name =
        serverUrl.substr(serverUrl.find("://") == std::string::npos ? 0 : serverUrl.find("://") + 3);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    if (name.empty() || name.front() == '.') name = "_" + name;
    return dataDirectory / "online" / name;
}

RemoteGameServices::RemoteGameServices(AnswerQueue& answers, RemoteGameServicesConfig config)
    : answers_(answers), config_(std::move(config)),
      client_(config_.serverUrl, config_.transport ? std::move(config_.transport) : makeHttpTransport(),
              config_.timeout, config_.clock),
      outbox_(config_.folder.empty() ? fs::path() : config_.folder / "outbox.json") {}

RemoteGameServices::~RemoteGameServices() {
    // Answers still in the queue point at this object; the token tells them it is gone.
    token_.reset();
}

template <class F> void RemoteGameServices::later(F answer) {
    answers_.schedule(1, std::function<void()>(std::move(answer)), token_);
}

void RemoteGameServices::keepPolling() {
    if (polling_) return;
    polling_ = true;
    later([this] {
        polling_ = false;
        poll();
    });
}

void RemoteGameServices::poll() {
    client_.poll();
    flush();
    if (client_.busy() || (!outbox_.empty() && signedIn_)) keepPolling();
}

std::chrono::milliseconds RemoteGameServices::playNow() const {
    if (config_.playClock) return config_.playClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void RemoteGameServices::activate(const ClientConfiguration& configuration) {
    configuration_ = configuration;
    activated_ = true;
    countedUntil_ = playNow();
    std::error_code ec;
    fs::create_directories(config_.folder / "slots", ec);
    std::string why;
    usable_ = !config_.folder.empty() && !ec;
    if (!usable_) {
        core::log::warning("The online services' folder " + config_.folder.string() +
                           " cannot be used: playing signed out");
        return;
    }
    loadDeviceState();
    outbox_.load(why);
    if (!why.empty()) core::log::warning(why);
    why.clear();
    client_.setAccount(loadOnlineAccount(config_.folder / "account.json", why));
    if (!why.empty()) core::log::warning("The online account key is unusable: " + why);
    json best =
        json::parse(readWholeFile(config_.folder / "best.json", 1 << 20).value_or("{}"), nullptr, false);
    if (best.is_object())
        for (auto it = best.begin(); it != best.end(); ++it)
            if (it->is_number_integer()) bests_[it.key()] = it->get<std::int64_t>();
}

void RemoteGameServices::loadDeviceState() {
    json j =
        json::parse(readWholeFile(config_.folder / "device.json", 1 << 16).value_or("{}"), nullptr, false);
    linked_ = jsonField<bool>(j, "linked", false);
    prompted_ = jsonField<bool>(j, "prompted", false);
    // The boards' refusals of this device's scores outlast the game, until a later score counts.
    lastRefusal_ = jsonField<std::string>(j, "lastRefusal", "");
    if (j.is_object() && j.contains("refused") && j["refused"].is_object())
        for (const auto& [board, reason] : j["refused"].items())
            if (config_.leaderboardTitles.count(board) && reason.is_string())
                refused_[board] = reason.get<std::string>();
}

void RemoteGameServices::saveDeviceState() {
    std::string why;
    const json state{
        {"linked", linked_}, {"prompted", prompted_}, {"refused", refused_}, {"lastRefusal", lastRefusal_}};
    if (!writeFileAtomically(config_.folder / "device.json", state.dump(2) + "\n", why))
        core::log::warning("Could not keep the sign-in state: " + why);
}

std::optional<Refusal> RemoteGameServices::refusal(bool needsSignIn, bool needsSavedGames) const {
    return ServiceGate{activated_, usable_, signedIn_, configuration_.savedGames,
                       "the online services' folder cannot be used"}
        .refusal(needsSignIn, needsSavedGames);
}

// ---- Accounts ----

engine::Request<Status> RemoteGameServices::signIn(SignInInteractivity interactivity) {
    engine::Request<Status> request;
    if (auto no = refusal(false, false)) {
        core::log::info("Sign-in refused: " + no->why);
        later([request, status = no->status] { request.complete(status); });
        return request;
    }
    later([this, request, interactivity] {
        if (signedIn_ || (linked_ && client_.account())) {
            finishSignIn(request, true);
            return;
        }
        if (interactivity == SignInInteractivity::CanPromptOnce && prompted_) {
            core::log::info("Sign-in would need the prompt, which this device has already shown");
            request.complete(Status::AuthenticationError);
            return;
        }
        prompted_ = true;
        saveDeviceState();
        if (!config_.prompt) {
            finishSignIn(request, false);
            return;
        }
        std::weak_ptr<int> alive = token_;
        config_.prompt->ask([this, request, alive](bool yes) {
            if (alive.expired()) return;
            later([this, request, yes] { finishSignIn(request, yes); });
        });
    });
    return request;
}

void RemoteGameServices::finishSignIn(engine::Request<Status> request, bool yes) {
    if (!yes) {
        core::log::info("Sign-in declined");
        request.complete(Status::AuthenticationError);
        return;
    }
    if (client_.account())
        checkAccount(request);
    else
        makeAccount(request);
}

void RemoteGameServices::checkAccount(engine::Request<Status> request) {
    client_.call({"GET", "/v1/me", "", "", true, 2}, [this, request](const ApiAnswer& a) {
        if (a.ok() || !a.reached() || a.passing()) {
            // Offline the key still holds: play signed in and let the outbox wait for the server.
            if (!a.ok())
                core::log::info("The game-services server cannot be reached (" + a.error +
                                "): signed in offline");
            if (a.ok()) {
                auto acct = *client_.account();
                acct.name = jsonField<std::string>(a.body, "name", acct.name);
                client_.setAccount(acct);
            }
            signedIn_ = true;
            if (!linked_) {
                linked_ = true;
                saveDeviceState();
            }
            core::log::info("Signed in as " + client_.account()->name);
            nextFlush_ = {};
            keepPolling();
            request.complete(Status::Success);
            return;
        }
        core::log::warning("The game-services server refused this device's key: " + a.error);
        request.complete(Status::AuthenticationError);
    });
    keepPolling();
}

bool RemoteGameServices::keepAccount(const json& body, std::string& why) {
    OnlineAccount acct{jsonField<std::string>(body, "accountId", ""),
                       jsonField<std::string>(body, "deviceSecret", ""),
                       jsonField<std::string>(body, "name", config_.playerName)};
    if (!isValidAccountId(acct.accountId) || !isValidDeviceSecret(acct.deviceSecret)) {
        why = "the server's answer holds no account key";
        return false;
    }
    fs::path file = config_.folder / "account.json";
    std::error_code ec;
    // An account key replaced by another (a pairing) is kept beside it, never lost.
    if (fs::exists(file, ec)) {
        fs::path aside = file;
        aside += ".before-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count());
        fs::rename(file, aside, ec);
    }
    if (!saveOnlineAccount(file, acct, why)) return false;
    client_.setAccount(acct);
    // Another account's boards: what they refused of the last one is not this one's.
    refused_.clear();
    lastRefusal_.clear();
    saveDeviceState();
    return true;
}

void RemoteGameServices::makeAccount(engine::Request<Status> request) {
    ApiCall call{"POST", "/v1/accounts", json{{"name", config_.playerName}}.dump(), "", false, 2};
    client_.call(call, [this, request](const ApiAnswer& a) {
        std::string why;
        if (!a.ok()) {
            core::log::warning("No online account could be made: " + a.error);
            request.complete(statusOf(a));
            return;
        }
        if (!keepAccount(a.body, why)) {
            core::log::warning("No online account could be kept: " + why);
            request.complete(Status::InternalError);
            return;
        }
        core::log::info("Made the online account " + client_.account()->accountId);
        checkAccount(request);
    });
    keepPolling();
}

void RemoteGameServices::signOut() {
    signedIn_ = false;
    if (linked_) {
        linked_ = false;
        saveDeviceState();
    }
}

engine::Request<std::optional<std::string>> RemoteGameServices::pairingCode() {
    engine::Request<std::optional<std::string>> request;
    // The key is enough: a device signed out here may still show a code for its account.
    std::optional<Refusal> no = refusal(false, false);
    if (!no && !client_.account())
        no = Refusal{Status::AuthenticationError, "this device has no account yet"};
    if (no) {
        core::log::info("No pairing code: " + no->why);
        later([request] { request.complete(std::nullopt); });
        return request;
    }
    client_.call({"POST", "/v1/pairing", "{}", "", true, 2}, [request](const ApiAnswer& a) {
        std::string code = jsonField<std::string>(a.body, "code", "");
        if (!a.ok() || normalPairingCode(code).empty()) {
            core::log::warning("No pairing code: " +
                               (a.ok() ? std::string("the server's answer holds none") : a.error));
            request.complete(std::nullopt);
            return;
        }
        request.complete(code);
    });
    keepPolling();
    return request;
}

engine::Request<Status> RemoteGameServices::claimPairingCode(const std::string& typed) {
    engine::Request<Status> request;
    std::string code = normalPairingCode(typed);
    std::optional<Refusal> no = refusal(false, false);
    if (!no && code.empty()) no = Refusal{Status::BadInput, "a pairing code is 8 letters and digits"};
    if (no) {
        core::log::info("Pairing refused: " + no->why);
        later([request, status = no->status] { request.complete(status); });
        return request;
    }
    client_.call({"POST", "/v1/pairing/claim", json{{"code", code}}.dump(), "", false, 2},
                 [this, request](const ApiAnswer& a) {
                     std::string why;
                     if (!a.ok()) {
                         core::log::warning("Pairing failed: " + a.error);
                         request.complete(statusOf(a));
                         return;
                     }
                     if (!keepAccount(a.body, why)) {
                         core::log::warning("Pairing failed: " + why);
                         request.complete(Status::InternalError);
                         return;
                     }
                     // What this device had queued belonged to its old account.
                     if (!outbox_.empty())
                         core::log::warning(
                             "Writes queued for the previous account stay queued for this one");
                     signedIn_ = false;
                     checkAccount(request);
                 });
    keepPolling();
    return request;
}

// ---- The outbox ----

void RemoteGameServices::write(OutboxItem item, WrittenDone done) {
    std::string why;
    std::string slot = item.slot;
    std::string key = outbox_.add(std::move(item), why);
    if (key.empty()) {
        core::log::warning("Could not keep the online outbox: " + why);
        // Still sent: it is only less safe from a crash.
        key = outbox_.items().back().key;
    }
    if (!slot.empty()) {
        // Older commits not yet sent are replaced by this whole new saved game (the one on its way
        // stays: its answer may be lost, not its effect).
        std::vector<std::string> older;
        for (const auto& i : outbox_.items())
            if (i.slot == slot && i.key != key && i.key != sending_) older.push_back(i.key);
        for (const auto& k : older) {
            outbox_.remove(k);
            if (auto it = waiters_.find(k); it != waiters_.end()) {
                WrittenDone d = std::move(it->second);
                waiters_.erase(it);
                later([d, k] { d(Written{Written::Queued, {}, k}); });
            }
        }
    }
    waiters_[key] = std::move(done);
    if (pause_.count() > 0) {
        // The server was not reachable a moment ago: say at once that the write waits for it.
        auto it = waiters_.find(key);
        WrittenDone d = std::move(it->second);
        waiters_.erase(it);
        later([d, key] { d(Written{Written::Queued, {}, key}); });
    }
    flush();
    keepPolling();
}

void RemoteGameServices::flush() {
    if (!signedIn_ || !client_.account() || !sending_.empty() || outbox_.empty()) return;
    if (client_.now() < nextFlush_) return;
    const OutboxItem item = outbox_.items().front();
    sending_ = item.key;
    ApiCall call{item.method, item.path, item.body, item.key, true, 1};
    client_.call(call, [this, item](const ApiAnswer& a) {
        sending_.clear();
        flushed(item, a);
    });
}

void RemoteGameServices::flushed(const OutboxItem& item, const ApiAnswer& a) {
    WrittenDone done;
    if (auto it = waiters_.find(item.key); it != waiters_.end()) {
        done = std::move(it->second);
        waiters_.erase(it);
    }
    if (a.passing()) {
        // Kept for later, with a growing pause (or the server's own).
        pause_ = pause_.count() == 0 ? config_.retryPause : std::min(pause_ * 2, config_.longestRetryPause);
        auto wait =
            a.retryAfterSeconds > 0 ? std::chrono::milliseconds(a.retryAfterSeconds * 1000LL) : pause_;
        nextFlush_ = client_.now() + wait;
        if (pause_ == config_.retryPause)
            core::log::info("The game-services server cannot be reached (" + a.error + "); " +
                            std::to_string(outbox_.items().size()) + " writes wait for it");
        if (done) done(Written{Written::Queued, a, item.key});
        return;
    }
    pause_ = std::chrono::milliseconds(0);
    nextFlush_ = {};
    noteScoreAnswer(item, a);
    if (a.status == 401) {
        // Kept: the key may come back (a server restored), or another may replace it.
        core::log::warning("The game-services server refused this device's key: " + a.error);
        signedIn_ = false;
        if (done) done(Written{Written::Refused, a, item.key});
        return;
    }
    if (a.ok()) {
        if (!item.slot.empty()) {
            json body = json::parse(item.body, nullptr, false);
            rememberSlot(a.body, jsonField<std::string>(body, "data", ""));
        }
        outbox_.remove(item.key);
        if (done) done(Written{Written::Taken, a, item.key});
        return;
    }
    if (a.status == 409 && !item.slot.empty() && a.body.is_object() && a.body.contains("current")) {
        const json& current = a.body["current"];
        rememberSlot(current, jsonField<std::string>(current, "data", ""));
        core::log::warning("The saved game " + item.slot +
                           " from another device has the longer play time and was kept");
        outbox_.remove(item.key);
        if (done) done(Written{Written::Conflict, a, item.key});
        return;
    }
    // Refused for good (a bad request, an unknown board): sending it again would not help.
    core::log::warning("The game-services server refused a write to " + item.path + ": " + a.error);
    outbox_.remove(item.key);
    if (done) done(Written{Written::Refused, a, item.key});
}

// ---- Saved games ----

fs::path RemoteGameServices::cacheFile(const std::string& slot) const {
    return config_.folder / "slots" / (slot + ".json");
}

std::optional<json> RemoteGameServices::cachedSlot(const std::string& slot) const {
    auto text = readWholeFile(cacheFile(slot), 64u << 20);
    if (!text) return std::nullopt;
    json j = json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("version") || !j["version"].is_number_integer()) return std::nullopt;
    return j;
}

void RemoteGameServices::rememberSlot(const json& slot, const std::string& data) {
    std::string name = jsonField<std::string>(slot, "name", "");
    if (!isServerSlotName(name) || !slot.contains("version")) return;
    // Only ever forward: an older answer arriving late must not hide a newer version.
    if (auto old = cachedSlot(name);
        old && jsonField<std::int64_t>(*old, "version", 0) > jsonField<std::int64_t>(slot, "version", 0))
        return;
    json kept = slot;
    if (!slot.contains("data") || slot["data"].is_null())
        kept["data"] = data.empty() ? json(nullptr) : json(data);
    std::string why;
    if (!writeFileAtomically(cacheFile(name), kept.dump() + "\n", why))
        core::log::warning("Could not keep the saved game's copy: " + why);
}

engine::Request<OpenResult> RemoteGameServices::openSavedGame(const std::string& name, DataSource,
                                                              ConflictResolution) {
    engine::Request<OpenResult> request;
    std::optional<Refusal> no = refusal(true, true);
    if (!no && !isServerSlotName(name)) no = Refusal{Status::BadInput, "the slot name is not allowed"};
    if (no) {
        core::log::warning("Saved game not opened: " + no->why);
        later([request, status = no->status] { request.complete(OpenResult{status, {}}); });
        return request;
    }
    client_.call({"GET", "/v1/slots/" + name, "", "", true, 3}, [this, request, name](const ApiAnswer& a) {
        if (a.ok() && a.body.is_object()) {
            rememberSlot(a.body, "");
            answerOpen(request, name, a.body);
            return;
        }
        if (a.passing()) {
            // Offline: the copy this device saw last, or what it has waiting for the server.
            core::log::info("Saved game " + name + " opened from this device's copy: " + a.error);
            answerOpen(request, name, cachedSlot(name));
            return;
        }
        core::log::warning("Saved game not opened: " + a.error);
        request.complete(OpenResult{statusOf(a), {}});
    });
    keepPolling();
    return request;
}

void RemoteGameServices::answerOpen(engine::Request<OpenResult> request, const std::string& name,
                                    std::optional<json> slot) {
    const OutboxItem* waiting = outbox_.lastCommit(name);
    json pending = waiting ? json::parse(waiting->body, nullptr, false) : json();
    // The rule of the game: of the server's version and this device's waiting one, the longer
    // play time wins.
    if (waiting && (!slot || jsonField<std::int64_t>(pending, "playTimeMs", 0) >=
                                 jsonField<std::int64_t>(*slot, "playTimeMs", 0))) {
        SavedGameMetadata meta = metadataOf(name, pending);
        std::string revision =
            std::to_string(jsonField<std::int64_t>(pending, "baseVersion", 0)) + "+" + waiting->key;
        request.complete(OpenResult{Status::Success, SavedGame{meta, revision}});
        return;
    }
    if (!slot) {
        core::log::warning("Saved game " + name + " cannot be opened: the server cannot be reached");
        request.complete(OpenResult{Status::TimeOut, {}});
        return;
    }
    request.complete(
        OpenResult{Status::Success, SavedGame{metadataOf(name, *slot),
                                              std::to_string(jsonField<std::int64_t>(*slot, "version", 0))}});
}

engine::Request<ReadResult> RemoteGameServices::readSavedGame(const SavedGame& game) {
    engine::Request<ReadResult> request;
    std::optional<Refusal> no = refusal(true, true);
    const std::string name = game.metadata.name;
    Revision rev = readRevision(game.revision);
    if (!no && (!isServerSlotName(name) || rev.version < 0))
        no = Refusal{Status::BadInput, "not an opened slot"};
    if (no) {
        core::log::warning("Saved game not read: " + no->why);
        later([request, status = no->status] { request.complete(ReadResult{status, std::nullopt}); });
        return request;
    }
    auto bytesOf = [](const json& j) -> std::optional<Bytes> {
        auto it = j.find("data");
        if (it == j.end() || !it->is_string()) return std::nullopt;
        return decodeBase64(it->get<std::string>());
    };
    std::optional<json> from;
    if (!rev.pending.empty()) {
        if (const OutboxItem* item = outbox_.find(rev.pending))
            from = json::parse(item->body, nullptr, false);
    }
    if (!from) {
        auto cached = cachedSlot(name);
        if (cached && jsonField<std::int64_t>(*cached, "version", -1) == rev.version) from = cached;
    }
    if (from) {
        later([request, data = bytesOf(*from)] { request.complete(ReadResult{Status::Success, data}); });
        return request;
    }
    client_.call({"GET", "/v1/slots/" + name, "", "", true, 3},
                 [this, request, rev, bytesOf](const ApiAnswer& a) {
                     if (!a.ok()) {
                         core::log::warning("Saved game not read: " + a.error);
                         request.complete(ReadResult{statusOf(a), std::nullopt});
                         return;
                     }
                     rememberSlot(a.body, "");
                     if (jsonField<std::int64_t>(a.body, "version", -1) != rev.version) {
                         core::log::warning("Saved game changed on another device since it was opened");
                         request.complete(ReadResult{Status::InternalError, std::nullopt});
                         return;
                     }
                     request.complete(ReadResult{Status::Success, bytesOf(a.body)});
                 });
    keepPolling();
    return request;
}

engine::Request<CommitResult>
RemoteGameServices::commitSavedGame(const SavedGame& game, const SavedGameUpdate& update, const Bytes& data) {
    engine::Request<CommitResult> request;
    std::optional<Refusal> no = refusal(true, true);
    Revision rev = readRevision(game.revision);
    if (!no && (!isServerSlotName(game.metadata.name) || rev.version < 0))
        no = Refusal{Status::BadInput, "not an opened slot"};
    if (no) {
        core::log::warning("Saved game not committed: " + no->why);
        later([request, status = no->status] { request.complete(CommitResult{status, {}}); });
        return request;
    }
    SavedGameMetadata meta = game.metadata;
    if (update.description) meta.description = *update.description;
    // As the local services: the version opened plus this device's play time since its last commit.
    std::chrono::milliseconds t = playNow();
    meta.playTime = update.playTime ? *update.playTime : meta.playTime + (t - countedUntil_);
    countedUntil_ = t;
    meta.modifiedUnixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    json body{{"baseVersion", rev.version},
              {"description", meta.description},
              {"playTimeMs", meta.playTime.count()},
              {"data", encodeBase64(data)}};
    OutboxItem item{"", "PUT", "/v1/slots/" + meta.name, body.dump(), meta.name};
    write(std::move(item), [request, meta, base = rev.version](const Written& w) {
        switch (w.kind) {
        case Written::Taken: {
            SavedGame g{metadataOf(meta.name, w.answer.body),
                        std::to_string(jsonField<std::int64_t>(w.answer.body, "version", 0))};
            request.complete(CommitResult{Status::Success, g});
            return;
        }
        case Written::Queued: {
            std::string revision = std::to_string(base) + "+" + w.key;
            core::log::info("Saved game kept on this device until the server can take it");
            request.complete(CommitResult{Status::Success, SavedGame{meta, revision}});
            return;
        }
        case Written::Conflict:
            request.complete(CommitResult{Status::InternalError, {}});
            return;
        case Written::Refused:
            request.complete(CommitResult{statusOf(w.answer), {}});
            return;
        }
    });
    return request;
}

// ---- Leaderboards and achievements ----

void RemoteGameServices::keepBest(const std::string& board, std::int64_t score) {
    auto it = bests_.find(board);
    if (it != bests_.end() && it->second >= score) return;
    bests_[board] = score;
    json j = json::object();
    for (const auto& [id, best] : bests_)
        j[id] = best;
    std::string why;
    if (!writeFileAtomically(config_.folder / "best.json", j.dump(2) + "\n", why))
        core::log::warning("Could not keep the local best: " + why);
}

engine::Request<bool> RemoteGameServices::postScore(const std::string& leaderboardId, std::int64_t score) {
    engine::Request<bool> request;
    std::optional<Refusal> no = refusal(true, false);
    if (!no && (!isPlainId(leaderboardId) || !config_.leaderboardTitles.count(leaderboardId) || score < 0))
        no = Refusal{Status::BadInput, "unknown leaderboard or a negative score"};
    if (no) {
        core::log::info("Score not posted: " + no->why);
        later([request] { request.complete(false); });
        return request;
    }
    keepBest(leaderboardId, score);
    json body{{"score", score}};
    // The run goes with the score as it stands now: the queue may send it much later.
    if (scoreRuns_ && client_.account()) {
        if (auto run = scoreRuns_->runFor(leaderboardId, score, client_.account()->accountId))
            body["run"] = encodeBase64(std::vector<std::uint8_t>(run->begin(), run->end()));
    }
    OutboxItem item{"", "POST", "/v1/leaderboards/" + escapedPath(leaderboardId) + "/scores", body.dump(),
                    ""};
    write(std::move(item), [request](const Written& w) {
        request.complete(w.kind == Written::Taken || w.kind == Written::Queued);
    });
    return request;
}

engine::Request<bool> RemoteGameServices::incrementAchievement(const std::string& achievementId, int steps) {
    engine::Request<bool> request;
    std::optional<Refusal> no = refusal(true, false);
    if (!no && (!isPlainId(achievementId) || steps < 0))
        no = Refusal{Status::BadInput, "bad achievement or steps"};
    if (no || steps == 0) {
        if (no) core::log::info("Achievement not advanced: " + no->why);
        later([request, ok = !no] { request.complete(ok); });
        return request;
    }
    // The server takes at most kMaxStepsPerCall at a time; the answer is the last part's.
    while (steps > 0) {
        int part = std::min(steps, kMaxStepsPerCall);
        steps -= part;
        OutboxItem item{"", "POST", "/v1/achievements/" + escapedPath(achievementId) + "/increment",
                        json{{"steps", part}}.dump(), ""};
        write(std::move(item), [request, last = steps == 0](const Written& w) {
            if (last) request.complete(w.kind == Written::Taken || w.kind == Written::Queued);
        });
    }
    return request;
}

engine::Request<bool> RemoteGameServices::reportAchievementProgress(const std::string& achievementId,
                                                                    double percent) {
    engine::Request<bool> request;
    std::optional<Refusal> no = refusal(true, false);
    if (!no && !isPlainId(achievementId)) no = Refusal{Status::BadInput, "no achievement named"};
    if (no) {
        core::log::info("Achievement progress not reported: " + no->why);
        later([request] { request.complete(false); });
        return request;
    }
    double p = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
    OutboxItem item{"", "POST", "/v1/achievements/" + escapedPath(achievementId) + "/progress",
                    json{{"percent", p}}.dump(), ""};
    write(std::move(item), [request](const Written& w) {
        request.complete(w.kind == Written::Taken || w.kind == Written::Queued);
    });
    return request;
}

void RemoteGameServices::showLeaderboards() {
    if (auto no = refusal(true, false)) {
        core::log::info("Leaderboards not shown: " + no->why);
        return;
    }
    // Each board asks for its top ten and the player's place; the screen shows once all have
    // answered, with the local best for a board that could not be fetched.
    struct Gathering {
        std::vector<LeaderboardListing> listings;
        int waiting = 0;
    };
    auto g = std::make_shared<Gathering>();
    std::string player = client_.account() ? client_.account()->name : config_.playerName;
    std::string me = client_.account() ? client_.account()->accountId : "";
    for (const auto& [id, title] : config_.leaderboardTitles) {
        LeaderboardListing l{id, title, player, std::nullopt};
        if (auto it = bests_.find(id); it != bests_.end()) l.best = it->second;
        l.offline = true; // until the server answers
        g->listings.push_back(std::move(l));
    }
    auto entriesOf = [me](const json& list) {
        std::vector<LeaderboardEntry> out;
        if (!list.is_array()) return out;
        for (const auto& e : list) {
            const std::string id = jsonField<std::string>(e, "accountId", "");
            out.push_back({jsonField<int>(e, "rank", 0), jsonField<std::string>(e, "name", "?"),
                           jsonField<std::int64_t>(e, "score", 0), !me.empty() && id == me, id});
        }
        return out;
    };
    auto done = [this, g] {
        if (--g->waiting == 0) showListings(std::move(g->listings));
    };
    for (size_t i = 0; i < g->listings.size(); ++i) {
        const std::string base = "/v1/leaderboards/" + escapedPath(g->listings[i].id);
        g->waiting += 2;
        client_.call({"GET", base + "/top?limit=10", "", "", true, 2},
                     [g, i, done, entriesOf](const ApiAnswer& a) {
                         if (a.ok()) {
                             g->listings[i].online = true;
                             g->listings[i].offline = false;
                             g->listings[i].top = entriesOf(memberOf(a.body, "entries"));
                             g->listings[i].total = jsonField<int>(a.body, "total", 0);
                         }
                         done();
                     });
        client_.call({"GET", base + "/me?around=2", "", "", true, 2},
                     [g, i, done, entriesOf](const ApiAnswer& a) {
                         if (a.ok()) {
                             auto& l = g->listings[i];
                             if (a.body.contains("rank") && a.body["rank"].is_number_integer())
                                 l.rank = a.body["rank"].get<int>();
                             if (a.body.contains("score") && a.body["score"].is_number_integer()) {
                                 std::int64_t s = a.body["score"].get<std::int64_t>();
                                 l.best = l.best ? std::max(*l.best, s) : s;
                             }
                             l.around = entriesOf(memberOf(a.body, "entries"));
                         }
                         done();
                     });
    }
    if (g->listings.empty()) showListings({});
    keepPolling();
}

engine::Request<std::optional<std::string>> RemoteGameServices::fetchRun(const std::string& leaderboardId,
                                                                         const std::string& accountId) {
    engine::Request<std::optional<std::string>> request;
    if (refusal(true, false) || !isPlainId(leaderboardId) || !isPlainId(accountId)) {
        later([request] { request.complete(std::nullopt); });
        return request;
    }
    client_.call({"GET", "/v1/leaderboards/" + escapedPath(leaderboardId) + "/runs/" + escapedPath(accountId),
                  "", "", true, 2},
                 [request](const ApiAnswer& a) {
                     std::optional<std::string> run;
                     if (a.ok()) {
                         if (auto bytes = decodeBase64(jsonField<std::string>(a.body, "run", "")))
                             run = std::string(bytes->begin(), bytes->end());
                     } else {
                         core::log::warning("Cannot fetch the run to watch: " + a.error);
                     }
                     request.complete(std::move(run));
                 });
    keepPolling();
    return request;
}

void RemoteGameServices::noteScoreAnswer(const OutboxItem& item, const ApiAnswer& a) {
    static constexpr std::string_view kBoards = "/v1/leaderboards/", kScores = "/scores";
    const std::string_view path = item.path;
    if (item.method != "POST" || !path.starts_with(kBoards) || !path.ends_with(kScores)) return;
    // The game's board ids travel as they are (letters, digits, dots and underscores).
    const std::string board(path.substr(kBoards.size(), path.size() - kBoards.size() - kScores.size()));
    if (a.ok()) {
        if (refused_.erase(board) || !lastRefusal_.empty()) {
            lastRefusal_.clear();
            saveDeviceState();
        }
        return;
    }
    // A refusal for good (the run not proven, no run): the player is told why. A key the server
    // does not know is the account's trouble, not the score's.
    if (a.status == 401 || a.status < 400 || a.status >= 500) return;
    // Kept short: the screens show a line of it, and the device's state file stays small.
    lastRefusal_ = a.error.empty() ? "the server refused it" : core::cutToFit(a.error, kMaxRefusal);
    refused_[board] = lastRefusal_;
    ++refusals_;
    saveDeviceState();
}

void RemoteGameServices::showListings(std::vector<LeaderboardListing> listings) {
    for (auto& l : listings)
        if (auto it = refused_.find(l.id); it != refused_.end()) l.refused = it->second;
    if (config_.leaderboardScreen) {
        config_.leaderboardScreen->show(listings);
        return;
    }
    for (const auto& l : listings) {
        std::string line = "Leaderboard " + l.title + ": " + l.player + " " +
                           (l.best ? std::to_string(*l.best) : std::string("no score yet"));
        if (l.online && l.rank)
            line += ", rank " + std::to_string(*l.rank) + " of " + std::to_string(l.total);
        if (!l.online) line += " (offline)";
        core::log::info(line);
    }
}

} // namespace platform
