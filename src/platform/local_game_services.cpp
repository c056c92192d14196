#include "platform/local_game_services.h"

#include "core/log.h"
#include "platform/account_ids.h"
#include "platform/atomic_file.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace platform {

namespace fs = std::filesystem;

namespace {
int parseRevision(const std::string& revision) {
    int number = -1;
    auto [end, ec] = std::from_chars(revision.data(), revision.data() + revision.size(), number);
    if (ec != std::errc() || end != revision.data() + revision.size() || number < 0) return -1;
    return number;
}

bool isInside(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    fs::path b = fs::weakly_canonical(outer, ec);
    if (ec) return false;
    auto rel = a.lexically_relative(b);
    return !rel.empty() && *rel.begin() != "..";
}
} // namespace

LocalGameServicesConfig withGameAccount(LocalGameServicesConfig config) {
    config.leaderboardTitles[std::string(account::kLeaderboardNormal)] = "Best height";
    config.leaderboardTitles[std::string(account::kLeaderboardSurvival)] = "Best survival height";
    config.achievementSteps[std::string(account::kAchievementCoins)] = account::kAchievementCoinsSteps;
    return config;
}

fs::path defaultCloudDirectory(const fs::path& dataDirectory) {
    fs::path dir = dataDirectory.lexically_normal();
    if (!dir.empty() && dir.filename().empty()) dir = dir.parent_path();
    if (dir.empty() || dir.filename() == "." || dir.filename() == "..") return {};
    return dir.parent_path() / (dir.filename().string() + "-cloud");
}

LocalGameServices::LocalGameServices(AnswerQueue& answers, LocalGameServicesConfig config)
    : answers_(answers), config_(std::move(config)), cloud_(config_.cloudDirectory) {}

std::chrono::milliseconds LocalGameServices::now() const {
    if (config_.playClock) return config_.playClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

template <class F> void LocalGameServices::later(F answer) {
    answers_.schedule(config_.answerDelayFrames, std::function<void()>(std::move(answer)), token_);
}

void LocalGameServices::activate(const ClientConfiguration& configuration) {
    client_ = configuration;
    activated_ = true;
    countedUntil_ = now();
    loadDeviceState();
    std::string why;
    if (config_.cloudDirectory.empty())
        why = "no cloud directory was given";
    else
        usable_ = cloud_.prepare(configuration.requestEmail, why);
    if (!usable_) {
        core::log::warning("Cloud directory cannot be used (" + why + "): playing signed out");
        return;
    }
    if (!config_.deviceFile.empty() && isInside(config_.cloudDirectory, config_.deviceFile.parent_path()))
        core::log::warning("The cloud directory " + config_.cloudDirectory.string() +
                           " is inside the data directory; copying the data directory copies the account");
}

void LocalGameServices::loadDeviceState() {
    device_ = {};
    if (config_.deviceFile.empty()) return;
    auto text = readWholeFile(config_.deviceFile);
    if (!text) return;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        core::log::warning("Ignoring the unreadable game-services state " + config_.deviceFile.string());
        return;
    }
    if (j.contains("linked") && j["linked"].is_boolean()) device_.linked = j["linked"].get<bool>();
    if (j.contains("prompted") && j["prompted"].is_boolean()) device_.prompted = j["prompted"].get<bool>();
}

void LocalGameServices::saveDeviceState() {
    if (config_.deviceFile.empty()) return;
    nlohmann::json j{{"linked", device_.linked}, {"prompted", device_.prompted}};
    std::string why;
    if (!writeFileAtomically(config_.deviceFile, j.dump(2) + "\n", why))
        core::log::warning("Could not keep the sign-in state: " + why);
}

std::optional<Refusal> LocalGameServices::refusal(bool needsSignIn, bool needsSavedGames) const {
    return ServiceGate{activated_, usable_, signedIn_, client_.savedGames,
                       "the cloud directory cannot be used"}
        .refusal(needsSignIn, needsSavedGames);
}

engine::Request<Status> LocalGameServices::signIn(SignInInteractivity interactivity) {
    engine::Request<Status> request;
    if (auto no = refusal(false, false)) {
        core::log::info("Sign-in refused: " + no->why);
        later([request, status = no->status] { request.complete(status); });
        return request;
    }
    later([this, request, interactivity] {
        if (signedIn_ || device_.linked) {
            finishSignIn(request, true);
            return;
        }
        if (interactivity == SignInInteractivity::CanPromptOnce && device_.prompted) {
            core::log::info("Sign-in would need the prompt, which this device has already shown");
            request.complete(Status::AuthenticationError);
            return;
        }
        device_.prompted = true;
        saveDeviceState();
        if (!config_.prompt) {
            later([this, request] { finishSignIn(request, false); });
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

void LocalGameServices::finishSignIn(engine::Request<Status> request, bool yes) {
    if (!yes) {
        core::log::info("Sign-in declined");
        request.complete(Status::AuthenticationError);
        return;
    }
    signedIn_ = true;
    if (!device_.linked) {
        device_.linked = true;
        saveDeviceState();
    }
    core::log::info("Signed in as " + cloud_.playerName());
    request.complete(Status::Success);
}

void LocalGameServices::signOut() {
    signedIn_ = false;
    if (device_.linked) {
        device_.linked = false;
        saveDeviceState();
    }
}

engine::Request<bool> LocalGameServices::postScore(const std::string& leaderboardId, std::int64_t score) {
    engine::Request<bool> request;
    std::optional<Refusal> no = refusal(true, false);
    if (!no && (leaderboardId.empty() ||
                (!config_.leaderboardTitles.empty() && !config_.leaderboardTitles.count(leaderboardId))))
        no = Refusal{Status::BadInput, "unknown leaderboard"};
    if (no) {
        core::log::info("Score not posted: " + no->why);
        later([request] { request.complete(false); });
        return request;
    }
    later([this, request, leaderboardId, score] {
        std::string why;
        bool ok = cloud_.postScore(leaderboardId, score, why);
        if (!ok) core::log::warning("Score not posted: " + why);
        request.complete(ok);
    });
    return request;
}

void LocalGameServices::showLeaderboards() {
    if (auto no = refusal(true, false)) {
        core::log::info("Leaderboards not shown: " + no->why);
        return;
    }
    auto best = cloud_.bestScores();
    std::vector<LeaderboardListing> listings;
    for (const auto& [id, title] : config_.leaderboardTitles) {
        LeaderboardListing l{id, title, cloud_.playerName(), std::nullopt};
        if (auto it = best.find(id); it != best.end()) l.best = it->second;
        listings.push_back(std::move(l));
    }
    if (config_.leaderboardScreen) {
        config_.leaderboardScreen->show(listings);
        return;
    }
    for (const auto& l : listings)
        core::log::info("Leaderboard " + l.title + ": " + l.player + " " +
                        (l.best ? std::to_string(*l.best) : std::string("no score yet")));
}

engine::Request<bool> LocalGameServices::incrementAchievement(const std::string& achievementId, int steps) {
    engine::Request<bool> request;
    std::optional<Refusal> no = refusal(true, false);
    if (!no && (achievementId.empty() || steps < 0))
        no = Refusal{Status::BadInput, "bad achievement or steps"};
    if (no) {
        core::log::info("Achievement not advanced: " + no->why);
        later([request] { request.complete(false); });
        return request;
    }
    later([this, request, achievementId, steps] {
        auto it = config_.achievementSteps.find(achievementId);
        std::string why;
        bool ok = cloud_.incrementAchievement(achievementId, steps,
                                              it == config_.achievementSteps.end() ? 0 : it->second, why);
        if (!ok) core::log::warning("Achievement not advanced: " + why);
        request.complete(ok);
    });
    return request;
}

engine::Request<bool> LocalGameServices::reportAchievementProgress(const std::string& achievementId,
                                                                   double percent) {
    engine::Request<bool> request;
    std::optional<Refusal> no = refusal(true, false);
    if (!no && achievementId.empty()) no = Refusal{Status::BadInput, "no achievement named"};
    if (no) {
        core::log::info("Achievement progress not reported: " + no->why);
        later([request] { request.complete(false); });
        return request;
    }
    later([this, request, achievementId, percent] {
        auto it = config_.achievementSteps.find(achievementId);
        std::string why;
        bool ok = cloud_.reportAchievementProgress(
            achievementId, percent, it == config_.achievementSteps.end() ? 0 : it->second, why);
        if (!ok) core::log::warning("Achievement progress not reported: " + why);
        request.complete(ok);
    });
    return request;
}

engine::Request<OpenResult> LocalGameServices::openSavedGame(const std::string& name, DataSource,
                                                             ConflictResolution) {
    engine::Request<OpenResult> request;
    std::optional<Refusal> no = refusal(true, true);
    if (!no && !isValidSlotName(name)) no = Refusal{Status::BadInput, "the slot name is not allowed"};
    if (no) {
        core::log::warning("Saved game not opened: " + no->why);
        later([request, status = no->status] { request.complete(OpenResult{status, {}}); });
        return request;
    }
    // The only rule the game uses: the longest play time wins.
    later([this, request, name] {
        OpenResult result{Status::Success, {}};
        result.game.metadata.name = name;
        result.game.revision = "0";
        if (auto v = cloud_.settleByPlayTime(name)) {
            result.game.metadata = v->metadata;
            result.game.revision = std::to_string(v->number);
        }
        request.complete(result);
    });
    return request;
}

engine::Request<ReadResult> LocalGameServices::readSavedGame(const SavedGame& game) {
    engine::Request<ReadResult> request;
    std::optional<Refusal> no = refusal(true, true);
    int number = parseRevision(game.revision);
    if (!no && (!isValidSlotName(game.metadata.name) || number < 0))
        no = Refusal{Status::BadInput, "not an opened slot"};
    if (no) {
        core::log::warning("Saved game not read: " + no->why);
        later([request, status = no->status] { request.complete(ReadResult{status, std::nullopt}); });
        return request;
    }
    later([this, request, name = game.metadata.name, number] {
        if (number == 0) {
            request.complete(ReadResult{Status::Success, std::nullopt});
            return;
        }
        auto data = cloud_.readVersion(name, number);
        if (!data) {
            core::log::warning("Saved game " + name + " changed on another device since it was opened");
            request.complete(ReadResult{Status::InternalError, std::nullopt});
            return;
        }
        request.complete(ReadResult{Status::Success, std::move(data)});
    });
    return request;
}

engine::Request<CommitResult>
LocalGameServices::commitSavedGame(const SavedGame& game, const SavedGameUpdate& update, const Bytes& data) {
    engine::Request<CommitResult> request;
    std::optional<Refusal> no = refusal(true, true);
    int base = parseRevision(game.revision);
    if (!no && (!isValidSlotName(game.metadata.name) || base < 0))
        no = Refusal{Status::BadInput, "not an opened slot"};
    if (no) {
        core::log::warning("Saved game not committed: " + no->why);
        later([request, status = no->status] { request.complete(CommitResult{status, {}}); });
        return request;
    }
    later([this, request, game, update, data, base] {
        SavedGameMetadata meta = game.metadata;
        if (update.description) meta.description = *update.description;
        // Without a play time of its own, the version reports the one it was opened with plus
        // this device's play time since the last commit.
        std::chrono::milliseconds t = now();
        meta.playTime = update.playTime ? *update.playTime : meta.playTime + (t - countedUntil_);
        countedUntil_ = t;
        meta.modifiedUnixMs = config_.wallClockMs ? config_.wallClockMs()
                                                  : std::chrono::duration_cast<std::chrono::milliseconds>(
                                                        std::chrono::system_clock::now().time_since_epoch())
                                                        .count();
        std::string why;
        auto v = cloud_.writeVersion(meta.name, base, meta, data, why);
        if (!v) {
            core::log::warning("Saved game not committed: " + why);
            request.complete(CommitResult{Status::InternalError, {}});
            return;
        }
        request.complete(CommitResult{Status::Success, SavedGame{v->metadata, std::to_string(v->number)}});
    });
    return request;
}

} // namespace platform
