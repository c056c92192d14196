// The online client's own bookkeeping, with no server: the account key it keeps, the outbox that
// carries offline writes to the server once, the saved-game copy it answers from offline, and the
// JSON it sends. Against a real server: test_online_services.cpp.
#include "held_transport.h"
#include "platform/base64.h"
#include "platform/online_account.h"
#include "platform/remote_game_services.h"
#include "platform/service_client.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

using namespace platform;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

constexpr const char* kServer = "http://127.0.0.1:9";
const std::string kAccountId = "0123456789abcdef";
const std::string kSecret = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQ";

// One install of the game on a data directory; the test plays the server through `line`.
struct Install {
    explicit Install(const std::filesystem::path& data)
        : prompt(true), line(std::make_shared<test::HeldLine>()) {
        RemoteGameServicesConfig c;
        c.serverUrl = kServer;
        c.folder = onlineFolder(data, kServer);
        c.prompt = &prompt;
        c.transport = std::make_unique<test::HeldTransport>(line);
        c.clock = [this] { return now; };
        c.playClock = [this] { return playTime; };
        games = std::make_unique<RemoteGameServices>(queue, withGameAccount(std::move(c)));
        games->activate({true, false});
    }
    void frames(int n = 3) {
        for (int i = 0; i < n; ++i)
            queue.pump(++frame);
    }
    // Lets the client run until it asks the server something, and answers it.
    HttpRequest answer(int status, const json& body = json::object()) {
        for (int i = 0; i < 50 && line->waiting.empty(); ++i) {
            now += 1s; // past any pause before a retry
            frames(1);
        }
        EXPECT_FALSE(line->waiting.empty()) << "the client asked nothing";
        if (line->waiting.empty()) return {};
        HttpRequest r = line->answer(status, body.dump());
        frames(2);
        return r;
    }
    template <class R> auto wait(const R& request) {
        for (int i = 0; i < 20 && !request.done(); ++i)
            frames(1);
        EXPECT_TRUE(request.done());
        using Value = std::decay_t<decltype(request.value())>;
        return request.done() ? request.value() : Value{};
    }
    // Signs in with an account the server makes now, or the one already kept.
    void signIn(bool made = true) {
        auto r = games->signIn(SignInInteractivity::CanPromptAlways);
        if (made) answer(201, {{"accountId", kAccountId}, {"deviceSecret", kSecret}, {"name", "Player"}});
        answer(200, {{"accountId", kAccountId}, {"name", "Player"}, {"devices", 1}});
        ASSERT_EQ(wait(r), Status::Success);
    }
    json outboxFile() const {
        auto text = std::ifstream(onlineFolder(dir, kServer) / "outbox.json");
        std::stringstream s;
        s << text.rdbuf();
        return json::parse(s.str(), nullptr, false);
    }

    std::filesystem::path dir;
    FixedSignInPrompt prompt;
    AnswerQueue queue;
    std::uint64_t frame = 0;
    std::chrono::steady_clock::time_point now{};
    std::chrono::milliseconds playTime{0};
    std::shared_ptr<test::HeldLine> line;
    std::unique_ptr<RemoteGameServices> games;
};

std::string headerOf(const HttpRequest& r, const std::string& name) {
    for (const auto& [n, v] : r.headers)
        if (n == name) return v;
    return {};
}

struct OnlineClient : ::testing::Test {
    test::TempDir temp;
    std::unique_ptr<Install> install() {
        auto i = std::make_unique<Install>(temp.path());
        i->dir = temp.path();
        return i;
    }
};

TEST_F(OnlineClient, FirstSignInMakesAnAccountKeptForItsOwnerOnly) {
    auto a = install();
    auto r = a->games->signIn(SignInInteractivity::CanPromptAlways);
    HttpRequest made =
        a->answer(201, {{"accountId", kAccountId}, {"deviceSecret", kSecret}, {"name", "Player"}});
    EXPECT_EQ(made.method, "POST");
    EXPECT_EQ(made.url, std::string(kServer) + "/v1/accounts");
    EXPECT_EQ(headerOf(made, "Authorization"), "");
    HttpRequest me = a->answer(200, {{"accountId", kAccountId}, {"name", "Player"}, {"devices", 1}});
    EXPECT_EQ(me.url, std::string(kServer) + "/v1/me");
    EXPECT_EQ(headerOf(me, "Authorization"), "Bearer " + kAccountId + "." + kSecret);
    ASSERT_EQ(a->wait(r), Status::Success);

    auto file = onlineFolder(temp.path(), kServer) / "account.json";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The next launch signs in with the kept key, silently, without a new account.
    a.reset();
    auto b = install();
    auto again = b->games->signIn(SignInInteractivity::CanPromptOnce);
    HttpRequest first = b->answer(200, {{"accountId", kAccountId}, {"name", "Player"}, {"devices", 1}});
    EXPECT_EQ(first.url, std::string(kServer) + "/v1/me");
    EXPECT_EQ(b->wait(again), Status::Success);
}

TEST_F(OnlineClient, AnUnreadableAccountFileIsReportedAndANewSignInStillWorks) {
    std::filesystem::create_directories(onlineFolder(temp.path(), kServer));
    std::ofstream(onlineFolder(temp.path(), kServer) / "account.json") << "{\"accountId\": 7}";
    auto a = install();
    EXPECT_FALSE(a->games->account());
    a->signIn(true);
    EXPECT_EQ(a->games->account()->accountId, kAccountId);
}

TEST_F(OnlineClient, AScorePostedOfflineReachesTheServerOnceAfterARestart) {
    auto a = install();
    a->signIn();
    auto posted = a->games->postScore("lavaclimb.leaderboard.normal", 152);
    HttpRequest first = a->answer(0);
    EXPECT_TRUE(a->wait(posted)); // kept for the server: the game counts it as posted
    EXPECT_EQ(first.url, std::string(kServer) + "/v1/leaderboards/lavaclimb.leaderboard.normal/scores");
    EXPECT_EQ(json::parse(first.body), json({{"score", 152}}));
    const std::string key = headerOf(first, "Idempotency-Key");
    EXPECT_EQ(key.size(), 32u);
    ASSERT_EQ(a->outboxFile().size(), 1u);

    // A try whose answer is lost: the write stays, with the same key.
    HttpRequest second = a->answer(0);
    EXPECT_EQ(headerOf(second, "Idempotency-Key"), key);

    a.reset();
    auto b = install();
    b->signIn(false);
    HttpRequest third = b->answer(200, {{"accepted", true}, {"best", 152}});
    EXPECT_EQ(headerOf(third, "Idempotency-Key"), key);
    EXPECT_TRUE(b->games->outbox().empty());
    EXPECT_EQ(b->outboxFile().size(), 0u);
    b->frames(10);
    EXPECT_TRUE(b->line->waiting.empty()) << "sent again after the server took it";
    EXPECT_EQ(b->games->localBests().at("lavaclimb.leaderboard.normal"), 152);
}

TEST_F(OnlineClient, ASaveMadeOfflineIsOpenedFromThisDeviceThenSentWithItsBase) {
    auto a = install();
    a->signIn();
    auto opened = a->games->openSavedGame("savingplayer", DataSource::ReadCacheOrNetwork,
                                          ConflictResolution::UseLongestPlaytime);
    for (int i = 0; i < 3; ++i)
        a->answer(0); // every try of the opening fails
    OpenResult o = a->wait(opened);
    EXPECT_EQ(o.status, Status::TimeOut) << "nothing seen yet and nothing waiting";

    a->line->waiting.clear();
    SavedGame fresh{{"savingplayer", "", 0, 0ms}, "0"};
    a->playTime = 90s;
    auto committed = a->games->commitSavedGame(fresh, {"Saved game at noon", std::nullopt}, Bytes{1, 2, 3});
    a->answer(0);
    CommitResult c = a->wait(committed);
    EXPECT_EQ(c.status, Status::Success);

    auto reopened = a->games->openSavedGame("savingplayer", DataSource::ReadCacheOrNetwork,
                                            ConflictResolution::UseLongestPlaytime);
    // The commit waits behind the pause; the opening asks the server, which cannot be reached.
    for (int i = 0; i < 3; ++i)
        a->answer(0);
    OpenResult r = a->wait(reopened);
    ASSERT_EQ(r.status, Status::Success);
    EXPECT_EQ(r.game.metadata.description, "Saved game at noon");
    EXPECT_EQ(r.game.metadata.playTime, 90s);
    ReadResult bytes = a->wait(a->games->readSavedGame(r.game));
    EXPECT_EQ(bytes.data, (Bytes{1, 2, 3}));

    // The server is back: the commit goes with the version it was made from.
    a->now += 120s;
    HttpRequest put = a->answer(200, {{"name", "savingplayer"},
                                      {"description", "Saved game at noon"},
                                      {"modifiedUnixMs", 1},
                                      {"playTimeMs", 90000},
                                      {"version", 1},
                                      {"data", nullptr}});
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.url, std::string(kServer) + "/v1/slots/savingplayer");
    json body = json::parse(put.body);
    EXPECT_EQ(body["baseVersion"], 0);
    EXPECT_EQ(body["playTimeMs"], 90000);
    EXPECT_EQ(body["data"], "AQID");
    EXPECT_TRUE(a->games->outbox().empty());

    // Offline again, the copy kept from that answer opens, bytes included.
    auto later = a->games->openSavedGame("savingplayer", DataSource::ReadCacheOrNetwork,
                                         ConflictResolution::UseLongestPlaytime);
    for (int i = 0; i < 3; ++i)
        a->answer(0);
    OpenResult k = a->wait(later);
    ASSERT_EQ(k.status, Status::Success);
    EXPECT_EQ(k.game.revision, "1");
    EXPECT_EQ(a->wait(a->games->readSavedGame(k.game)).data, (Bytes{1, 2, 3}));
}

TEST_F(OnlineClient, ACommitThatLosesToALongerPlayTimeFailsAndKeepsTheServersVersion) {
    auto a = install();
    a->signIn();
    SavedGame opened{{"savingplayer", "", 0, 10s}, "3"};
    auto committed = a->games->commitSavedGame(opened, {"mine", std::nullopt}, Bytes{9});
    json current{{"name", "savingplayer"}, {"description", "theirs"},
                 {"modifiedUnixMs", 5},    {"playTimeMs", 999000},
                 {"version", 4},           {"data", "Bw=="}};
    a->answer(409, {{"error", {{"code", "conflict"}, {"message", "a longer game is stored"}}},
                    {"current", current}});
    EXPECT_NE(a->wait(committed).status, Status::Success);
    EXPECT_TRUE(a->games->outbox().empty()) << "the rule settled it: nothing to send again";

    auto later = a->games->openSavedGame("savingplayer", DataSource::ReadCacheOrNetwork,
                                         ConflictResolution::UseLongestPlaytime);
    for (int i = 0; i < 3; ++i)
        a->answer(503);
    OpenResult o = a->wait(later);
    ASSERT_EQ(o.status, Status::Success);
    EXPECT_EQ(o.game.metadata.description, "theirs");
    EXPECT_EQ(a->wait(a->games->readSavedGame(o.game)).data, (Bytes{7}));
}

TEST_F(OnlineClient, ARefusedKeyKeepsTheQueuedWorkAndSignsOut) {
    auto a = install();
    a->signIn();
    auto posted = a->games->incrementAchievement("lavaclimb.achievement.coins", 25);
    HttpRequest r = a->answer(401, {{"error", {{"code", "unauthorized"}, {"message", "bad key"}}}});
    EXPECT_EQ(json::parse(r.body), json({{"steps", 25}}));
    EXPECT_FALSE(a->wait(posted));
    EXPECT_FALSE(a->games->signedIn());
    EXPECT_EQ(a->games->outbox().items().size(), 1u);
}

TEST_F(OnlineClient, IdsThatWouldStepOutOfTheirPathAreRefusedWithoutAsking) {
    auto a = install();
    a->signIn();
    a->line->sent.clear();
    EXPECT_FALSE(a->wait(a->games->incrementAchievement("..", 1)));
    EXPECT_FALSE(a->wait(a->games->reportAchievementProgress("../../v1/accounts", 100)));
    EXPECT_FALSE(a->wait(a->games->postScore("nowhere", 5)));
    EXPECT_EQ(a->wait(a->games->openSavedGame("../x", DataSource::ReadCacheOrNetwork,
                                              ConflictResolution::UseLongestPlaytime))
                  .status,
              Status::BadInput);
    EXPECT_TRUE(a->line->sent.empty());
    EXPECT_TRUE(a->games->outbox().empty());
}

TEST(OnlineFormats, Base64RoundTripsAndRefusesWhatIsNotBase64) {
    struct Case {
        Bytes bytes;
        std::string text;
    } cases[] = {{{}, ""},
                 {{'f'}, "Zg=="},
                 {{'f', 'o'}, "Zm8="},
                 {{'f', 'o', 'o'}, "Zm9v"},
                 {{0xff, 0xfe, 0x00, 0x7f}, "//4Afw=="}};
    for (const auto& c : cases) {
        EXPECT_EQ(encodeBase64(c.bytes), c.text);
        EXPECT_EQ(decodeBase64(c.text), c.bytes) << c.text;
    }
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "=Zm9"})
        EXPECT_FALSE(decodeBase64(bad)) << bad;
}

TEST(OnlineFormats, PairingCodesAreTypedLoosely) {
    EXPECT_EQ(normalPairingCode("abcd-2345"), "ABCD2345");
    EXPECT_EQ(normalPairingCode(" WXYZ 6789 "), "WXYZ6789");
    EXPECT_EQ(normalPairingCode("ABCD234"), "");  // too short
    EXPECT_EQ(normalPairingCode("ABCD2341"), ""); // 1 is not in the alphabet
    EXPECT_EQ(normalPairingCode("ABCD23O5"), ""); // nor O
    EXPECT_EQ(normalPairingCode("'; DROP"), "");
}

TEST(OnlineFormats, ServerAddressesAreHttpOrHttpsOnly) {
    std::string why;
    EXPECT_EQ(normalServerUrl("http://127.0.0.1:8427/", why), "http://127.0.0.1:8427");
    EXPECT_EQ(normalServerUrl("https://games.example.org", why), "https://games.example.org");
    for (const char* bad :
         {"", "127.0.0.1:8427", "ftp://x", "file:///etc/passwd", "http://", "http://a b", "http://x/?q=1"}) {
        why.clear();
        EXPECT_EQ(normalServerUrl(bad, why), "") << bad;
        EXPECT_FALSE(why.empty());
    }
}

TEST(OnlineFormats, EachServerHasAFolderOfItsOwn) {
    EXPECT_EQ(onlineFolder("/d", "http://127.0.0.1:8427"), std::filesystem::path("/d/online/127.0.0.1_8427"));
    EXPECT_EQ(onlineFolder("/d", "https://../x"), std::filesystem::path("/d/online/_.._x"));
}

} // namespace
