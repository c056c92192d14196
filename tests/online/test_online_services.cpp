// The online client against a real lavaclimb-services on loopback: two installs with their own
// data directories on one account, a score posted while the server is away, and one account's
// key against another's saved game.
#include "platform/account_ids.h"
#include "platform/remote_game_services.h"
#include "platform/service_client.h"
#include "services_process.h"

#include <gtest/gtest.h>
#include <random>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;
using online::test::ServicesProcess;

namespace {

// A fresh folder for one test, removed with everything in it afterwards.
struct Folder {
    Folder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("lc-online-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// One install of the game, on its own data directory, playing online.
struct Install {
    Install(const std::string& url, const std::filesystem::path& data, LeaderboardScreen* screen = nullptr)
        : prompt(true) {
        RemoteGameServicesConfig c;
        c.leaderboardScreen = screen;
        c.serverUrl = url;
        c.folder = onlineFolder(data, url);
        c.prompt = &prompt;
        c.timeout = 3000ms;
        c.retryPause = 100ms;
        c.longestRetryPause = 200ms;
        c.playClock = [this] { return playTime; };
        games = std::make_unique<RemoteGameServices>(queue, withGameAccount(std::move(c)));
        games->activate({true, false});
    }
    // Frames of the game, a few milliseconds apart, until `done` (ten seconds at most).
    template <class F> bool until(F done) {
        auto end = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < end) {
            queue.pump(++frame);
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }
    template <class R> auto wait(const R& request) {
        EXPECT_TRUE(until([&] { return request.done(); }));
        using Value = std::decay_t<decltype(request.value())>;
        return request.done() ? request.value() : Value{};
    }
    SavedGame open() {
        auto r = wait(games->openSavedGame(std::string(account::kPlayerSlot), DataSource::ReadCacheOrNetwork,
                                           ConflictResolution::UseLongestPlaytime));
        EXPECT_EQ(r.status, Status::Success);
        return r.game;
    }

    FixedSignInPrompt prompt;
    AnswerQueue queue;
    std::uint64_t frame = 0;
    std::chrono::milliseconds playTime{0};
    std::unique_ptr<RemoteGameServices> games;
};

struct OnlineServices : ::testing::Test {
    void SetUp() override {
        if (ServicesProcess::program().empty()) GTEST_SKIP() << "no lavaclimb-services in this build";
        server.emplace(folder.path / "services.db");
        std::string why;
        ASSERT_TRUE(server->start(why)) << why;
    }
    std::unique_ptr<Install> install(const std::string& name) {
        return std::make_unique<Install>(server->url(), folder.path / name);
    }
    Folder folder;
    std::optional<ServicesProcess> server;
};

TEST_F(OnlineServices, ASaveMadeOnOneDeviceOpensOnAnotherPairedToTheSameAccount) {
    auto phone = install("phone");
    auto desktop = install("desktop");
    ASSERT_EQ(phone->wait(phone->games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
    auto code = phone->wait(phone->games->pairingCode());
    ASSERT_TRUE(code);
    ASSERT_EQ(desktop->wait(desktop->games->claimPairingCode(*code)), Status::Success);
    EXPECT_EQ(desktop->games->account()->accountId, phone->games->account()->accountId);
    EXPECT_NE(desktop->games->account()->deviceSecret, phone->games->account()->deviceSecret);
    auto tablet = install("tablet");
    EXPECT_EQ(tablet->wait(tablet->games->claimPairingCode(*code)), Status::BadInput) << "a code works once";

    phone->playTime = 5min;
    const Bytes record{0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 'L', 'C'};
    auto committed = phone->wait(
        phone->games->commitSavedGame(phone->open(), {"Saved game at 12:00", std::nullopt}, record));
    ASSERT_EQ(committed.status, Status::Success);
    EXPECT_EQ(committed.game.revision, "1");

    SavedGame seen = desktop->open();
    EXPECT_EQ(seen.metadata.description, "Saved game at 12:00");
    EXPECT_EQ(seen.metadata.playTime, 5min);
    EXPECT_EQ(desktop->wait(desktop->games->readSavedGame(seen)).data, record);
}

TEST_F(OnlineServices, AScorePostedWhileTheServerIsAwayReachesTheBoardWhenItComesBack) {
    auto player = install("player");
    ASSERT_EQ(player->wait(player->games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
    server->kill();

    const std::string board(account::kLeaderboardSurvival);
    EXPECT_TRUE(player->wait(player->games->postScore(board, 4321)));
    EXPECT_EQ(player->games->outbox().items().size(), 1u);

    std::string why;
    ASSERT_TRUE(server->start(why)) << why;
    EXPECT_TRUE(player->until([&] { return player->games->outbox().empty(); })) << "still waiting";

    // Another player sees it on the board, once.
    auto other = install("other");
    ASSERT_EQ(other->wait(other->games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
    ServiceClient client(server->url(), makeHttpTransport(), 3000ms);
    client.setAccount(other->games->account());
    std::optional<ApiAnswer> top;
    client.call({"GET", "/v1/leaderboards/" + board + "/top?limit=10", "", "", true, 1},
                [&](ApiAnswer a) { top = std::move(a); });
    ASSERT_TRUE(other->until([&] {
        client.poll();
        return top.has_value();
    }));
    ASSERT_EQ(top->status, 200);
    ASSERT_EQ(top->body["entries"].size(), 1u);
    EXPECT_EQ(top->body["entries"][0]["score"], 4321);
    EXPECT_EQ(top->body["entries"][0]["accountId"], player->games->account()->accountId);
    EXPECT_EQ(top->body["total"], 1);
}

TEST_F(OnlineServices, AnotherAccountsKeyCannotReadTheSlot) {
    auto owner = install("owner");
    auto stranger = install("stranger");
    ASSERT_EQ(owner->wait(owner->games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
    ASSERT_EQ(stranger->wait(stranger->games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
    ASSERT_NE(owner->games->account()->accountId, stranger->games->account()->accountId);
    owner->playTime = 1min;
    ASSERT_EQ(
        owner->wait(owner->games->commitSavedGame(owner->open(), {"mine", std::nullopt}, Bytes{42})).status,
        Status::Success);

    // The stranger's own key opens the stranger's own slot: nothing in it.
    SavedGame theirs = stranger->open();
    EXPECT_EQ(theirs.revision, "0");
    EXPECT_FALSE(stranger->wait(stranger->games->readSavedGame(theirs)).data);

    // The owner's id with the stranger's secret is refused.
    OnlineAccount forged = *owner->games->account();
    forged.deviceSecret = stranger->games->account()->deviceSecret;
    ServiceClient client(server->url(), makeHttpTransport(), 3000ms);
    client.setAccount(forged);
    std::optional<ApiAnswer> answer;
    client.call({"GET", "/v1/slots/savingplayer", "", "", true, 1},
                [&](ApiAnswer a) { answer = std::move(a); });
    ASSERT_TRUE(owner->until([&] {
        client.poll();
        return answer.has_value();
    }));
    EXPECT_EQ(answer->status, 401);
    EXPECT_EQ(answer->code(), "unauthorized");
    EXPECT_FALSE(answer->body.dump().find("Kg==") != std::string::npos);
}

} // namespace

// The run the game keeps, as the run desk would give it: it names the account it is posted for.
struct KeptRun : ScoreRuns {
    std::optional<std::string> runFor(const std::string& board, std::int64_t score,
                                      const std::string& accountId) override {
        asked.push_back(board + " " + std::to_string(score));
        return "run of " + accountId + "\n";
    }
    std::vector<std::string> asked;
};

TEST_F(OnlineServices, AScoreGoesWithTheRunTheGameKeeps) {
    auto player = install("player");
    ASSERT_EQ(player->wait(player->games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
    KeptRun kept;
    player->games->setScoreRuns(&kept);
    const std::string board(account::kLeaderboardNormal);
    EXPECT_TRUE(player->wait(player->games->postScore(board, 77)));
    EXPECT_TRUE(player->until([&] { return player->games->outbox().empty(); }));
    EXPECT_EQ(kept.asked, std::vector<std::string>{board + " 77"});

    // The board keeps it with the score (this server takes scores as posted; replaying them is the
    // server's own tests' part) and gives it to whoever watches it.
    auto watcher = install("watcher");
    ASSERT_EQ(watcher->wait(watcher->games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
    const std::string id = player->games->account()->accountId;
    EXPECT_EQ(watcher->wait(watcher->games->fetchRun(board, id)),
              std::optional<std::string>("run of " + id + "\n"));
    EXPECT_EQ(watcher->wait(watcher->games->fetchRun(board, watcher->games->account()->accountId)),
              std::nullopt)
        << "no score, no run";
}

// The leaderboard screen as the game gets it: the listings, kept.
struct ShownBoards : LeaderboardScreen {
    void show(const std::vector<LeaderboardListing>& leaderboards) override { shown = leaderboards; }
    std::string refusedOn(std::string_view board) const {
        for (const auto& l : shown)
            if (l.id == board) return l.refused;
        return "(not listed)";
    }
    std::vector<LeaderboardListing> shown;
};

#ifdef LC_GAME_BINARY
// A server that replays every posted run with the game, and a signed-in player whose runs are not
// run files: the board cannot prove them.
struct RefusingBoard : OnlineServices {
    void SetUp() override {
        OnlineServices::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        server->stop();
        server->verifyRuns(LC_GAME_BINARY, LC_CONTENT_DIR);
        ASSERT_TRUE(server->start(why)) << why;
        player = std::make_unique<Install>(server->url(), folder.path / "player", &boards);
        ASSERT_EQ(player->wait(player->games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
        player->games->setScoreRuns(&kept);
    }
    std::string why;
    ShownBoards boards;
    std::unique_ptr<Install> player;
    KeptRun kept;
    const std::string board{account::kLeaderboardNormal};
};

TEST_F(RefusingBoard, AScoreTheBoardRefusesSaysWhyUntilALaterOneCounts) {
    EXPECT_EQ(player->games->lastRefusal(), "");
    player->games->postScore(board, 40);
    EXPECT_TRUE(player->until([&] { return player->games->outbox().empty(); }));
    EXPECT_NE(player->games->lastRefusal().find("checksum"), std::string::npos)
        << player->games->lastRefusal();
    EXPECT_EQ(player->games->refusals(), 1);
    player->games->showLeaderboards();
    EXPECT_TRUE(player->until([&] { return !boards.shown.empty(); }));
    EXPECT_EQ(boards.refusedOn(board), player->games->lastRefusal());
    EXPECT_EQ(boards.refusedOn(account::kLeaderboardSurvival), "");
    // The game started again on the same device still says why.
    const std::string reason = player->games->lastRefusal();
    player = std::make_unique<Install>(server->url(), folder.path / "player", &boards);
    EXPECT_EQ(player->games->lastRefusal(), reason);
    EXPECT_EQ(player->games->refusals(), 0) << "counted in the game's own life: no game-over screen shows it";
    ASSERT_EQ(player->wait(player->games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
    player->games->setScoreRuns(&kept);

    // The same board, now taking scores as posted: the next score counts, and the refusal is gone.
    // (Killed: a stop would wait out the client's kept-alive connection.)
    server->kill();
    server->verifyRuns("", "");
    ASSERT_TRUE(server->start(why)) << why;
    EXPECT_TRUE(player->wait(player->games->postScore(board, 41)));
    EXPECT_TRUE(player->until([&] { return player->games->outbox().empty(); }));
    EXPECT_EQ(player->games->lastRefusal(), "");
    boards.shown.clear();
    player->games->showLeaderboards();
    EXPECT_TRUE(player->until([&] { return !boards.shown.empty(); }));
    EXPECT_EQ(boards.refusedOn(board), "");
    player = std::make_unique<Install>(server->url(), folder.path / "player", &boards);
    EXPECT_EQ(player->games->lastRefusal(), "") << "gone for good";
}

TEST_F(RefusingBoard, ARefusalIsForgottenWhenTheDeviceJoinsAnotherAccount) {
    player->games->postScore(board, 40);
    EXPECT_TRUE(player->until([&] { return player->games->outbox().empty(); }));
    ASSERT_NE(player->games->lastRefusal(), "");

    // The device joins a friend's account: that account's boards refused nothing of it.
    auto other = install("other");
    ASSERT_EQ(other->wait(other->games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
    const auto code = other->wait(other->games->pairingCode());
    ASSERT_TRUE(code);
    ASSERT_EQ(player->wait(player->games->claimPairingCode(*code)), Status::Success);
    EXPECT_EQ(player->games->lastRefusal(), "");
    player->games->showLeaderboards();
    EXPECT_TRUE(player->until([&] { return !boards.shown.empty(); }));
    EXPECT_EQ(boards.refusedOn(board), "");
    player = std::make_unique<Install>(server->url(), folder.path / "player", &boards);
    EXPECT_EQ(player->games->lastRefusal(), "") << "nor after the game starts again";
}
#endif
