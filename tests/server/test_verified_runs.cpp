// Scores proven by their runs: the server replays each posted run in the game's verifier and keeps
// the height the replay reached; forged, foreign, slowed and damaged runs are refused with a reason.

#include "server/secrets.h"
#include "services_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace server::test {
namespace {

const std::string kBoard = "/v1/leaderboards/lavaclimb.leaderboard.normal";

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

// A run file's text with `from` replaced by `to` (at the line that starts with it) and its checksum
// made right again, as a forger would.
std::string resealed(const std::string& text, const std::string& from, const std::string& to) {
    std::string body = text.substr(0, text.rfind("check "));
    const auto at = from.empty() ? std::string::npos : body.find("\n" + from);
    if (!from.empty()) {
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) body.replace(at + 1, from.size(), to);
    }
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : body)
        h = (h ^ c) * 1099511628211ull;
    char sum[24];
    std::snprintf(sum, sizeof sum, "check %016llx\n", static_cast<unsigned long long>(h));
    return body + sum;
}

std::string lineOf(const std::string& text, const std::string& word) {
    const auto at = text.find("\n" + word + " ");
    if (at == std::string::npos) return {};
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// One short climb recorded headless for the whole suite (it fires the first thrusters).
class VerifiedRuns : public ServicesTest {
protected:
    static void SetUpTestSuite() {
        folder_ = std::filesystem::temp_directory_path() / ("lc-verified-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "climb.txt") << "1 0 0\n60 1 0\n100 0 0\n200 0 1\n260 0 0\n";
        const std::string command =
            std::string(LC_GAME_BINARY) +
            " --headless --scene Volcano --frames 400 --seed 5 --log-level off --data-dir " +
            (folder_ / "data").string() + " --input " + (folder_ / "climb.txt").string() + " --record " +
            (folder_ / "good.run").string() + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        recorded_ = slurp(folder_ / "good.run");
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // The recorded climb as the game posts it for `accountId`: with its account and wall time.
    std::string posted(const std::string& accountId, long long wallMs = 400 * 1000 / 60) const {
        const std::string height = lineOf(recorded_, "height");
        return resealed(recorded_, height,
                        height + "\nwall " + std::to_string(wallMs) + "\naccount " + accountId);
    }
    int height() const { return std::stoi(lineOf(recorded_, "height").substr(7)); }
    Answer post(const Device& d, const std::string& run) {
        return client_->post(kBoard + "/scores", {{"score", 1}, {"run", base64(run)}}, d.bearer());
    }

    static inline std::filesystem::path folder_;
    static inline std::string recorded_;
};

TEST_P(VerifiedRuns, ARealRunCountsAtTheHeightItsReplayReached) {
    ASSERT_GT(height(), 0) << recorded_;
    const Device d = client_->signUp("Climber");
    // The post claims a score of 1; the board keeps what the replay proved.
    const Answer a = post(d, posted(d.accountId));
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.body["best"], height());
    const Answer top = client_->get(kBoard + "/top", d.bearer());
    ASSERT_EQ(top.body["entries"].size(), 1u);
    EXPECT_EQ(top.body["entries"][0]["score"], height());
    // Anyone may fetch the run of an entry to watch it.
    const Device other = client_->signUp();
    const Answer run = client_->get(kBoard + "/runs/" + d.accountId, other.bearer());
    ASSERT_EQ(run.status, 200) << run.body;
    EXPECT_EQ(run.body["score"], height());
    EXPECT_EQ(run.body["run"], base64(posted(d.accountId)));
    EXPECT_EQ(client_->get(kBoard + "/runs/" + other.accountId, other.bearer()).code(), "not_found");
    // A Volcano climb does not count on the survival board.
    const Answer survival = client_->post("/v1/leaderboards/lavaclimb.leaderboard.survival/scores",
                                          {{"score", 1}, {"run", base64(posted(d.accountId))}}, d.bearer());
    EXPECT_EQ(survival.status, 422) << survival.body;
    EXPECT_NE(
        survival.body["error"]["message"].get<std::string>().find("does not count on the survival board"),
        std::string::npos)
        << survival.body;
}

TEST_P(VerifiedRuns, AScoreWithoutItsRunIsRefused) {
    const Device d = client_->signUp();
    const Answer a = client_->post(kBoard + "/scores", {{"score", 40}}, d.bearer());
    EXPECT_EQ(a.status, 400);
    EXPECT_NE(a.body["error"]["message"].get<std::string>().find("only with its run"), std::string::npos)
        << a.body;
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM scores"), 0);
}

TEST_P(VerifiedRuns, ForgedRunsAreRefusedWithTheirReason) {
    const Device d = client_->signUp();
    const std::string good = posted(d.accountId);
    const std::string height = lineOf(good, "height");
    const std::string slow = posted(d.accountId, 400 * 1000 / 60 * 2 + 5000);
    // The first press of the climb held 30 frames longer: the replay parts from the checkpoints.
    const auto press = good.find("\n+60 p=1");
    ASSERT_NE(press, std::string::npos) << good;
    std::string damaged = good;
    damaged[damaged.find("scene Volcano") + 6] = 'X';
    struct Case {
        const char* what;
        std::string run;
        const char* reason;
    } cases[] = {
        {"an input line edited and resealed", resealed(good, "+60 p=1", "+90 p=1"),
         "parts from the recording"},
        {"the claimed height edited", resealed(good, height, "height " + std::to_string(this->height() + 25)),
         "claims a height"},
        {"another account's run", posted("0123456789abcdef"), "another account"},
        {"no account", resealed(good, "account " + d.accountId + "\n", ""), "which account"},
        {"other content", resealed(good, lineOf(good, "content"), "content 00000000000000000000000000000000"),
         "other content"},
        {"played slowed down", slow, "slower than real time"},
        {"no wall time", resealed(good, lineOf(good, "wall") + "\n", ""), "how long"},
        {"a damaged file", damaged, "checksum"},
        {"not a run file", "hello\n", "checksum"},
    };
    for (const auto& c : cases) {
        const Answer a = post(d, c.run);
        EXPECT_EQ(a.status, 422) << c.what << ": " << a.body;
        EXPECT_EQ(a.code(), "run_refused") << c.what;
        const std::string message = a.body["error"]["message"].is_string() ? a.body["error"]["message"] : "";
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
    }
    // A file over the limit is refused before it is read.
    const Answer huge =
        client_->send("POST", kBoard + "/scores",
                      "{\"score\":1,\"run\":\"" + std::string(5u << 20, 'A') + "\"}", d.bearer());
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM scores"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, VerifiedRuns, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);

// Climbs of fifteen presses, recorded headless for the suite: one account's, the same presses with
// one more (as a forger replays a downloaded run with a press added), the same cut short, and
// another player's climb of presses a few frames apart from the first.
class CopiedRuns : public VerifiedRuns {
protected:
    static void SetUpTestSuite() {
        VerifiedRuns::SetUpTestSuite();
        climb_ = record("climb", presses(0), 400);
        plusOne_ = record("plus-one", presses(0) + "396 1 0\n398 0 0\n", 400);
        cut_ = record("cut", presses(0), 320);
        own_ = record("own", presses(3), 400);
    }
    static std::string presses(int shift) {
        std::string script;
        for (int f = 25; f < 400; f += 25)
            script += std::to_string(f + shift) + " 1 0\n" + std::to_string(f + shift + 10) + " 0 0\n";
        return script;
    }
    static std::string record(const std::string& name, const std::string& script, int frames) {
        std::ofstream(folder_ / (name + ".txt")) << script;
        const std::string command = std::string(LC_GAME_BINARY) + " --headless --scene Volcano --frames " +
                                    std::to_string(frames) + " --seed 5 --log-level off --data-dir " +
                                    (folder_ / ("data-" + name)).string() + " --input " +
                                    (folder_ / (name + ".txt")).string() + " --record " +
                                    (folder_ / (name + ".run")).string() + " > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
        return slurp(folder_ / (name + ".run"));
    }
    // A recorded climb as the game posts it for `accountId`.
    static std::string as(const std::string& recording, const std::string& accountId, int frames = 400) {
        const std::string height = lineOf(recording, "height");
        return resealed(recording, height,
                        height + "\nwall " + std::to_string(frames * 1000 / 60) + "\naccount " + accountId);
    }
    Answer postRun(const Device& d, const std::string& run) {
        return client_->post(kBoard + "/scores", {{"score", 1}, {"run", base64(run)}}, d.bearer());
    }
    static void expectCopy(const Answer& a, const char* what) {
        EXPECT_EQ(a.status, 422) << what << ": " << a.body;
        EXPECT_EQ(a.code(), "run_refused") << what;
        EXPECT_NE(a.body.dump().find("another account's run"), std::string::npos) << what << ": " << a.body;
    }

    static inline std::string climb_, plusOne_, cut_, own_;
};

TEST_P(CopiedRuns, AnotherAccountsRunResealedIsRefused) {
    const Device owner = client_->signUp("Owner");
    ASSERT_EQ(postRun(owner, as(climb_, owner.accountId)).status, 200);
    const Device forger = client_->signUp("Forger");
    // The owner's run, fetched from the board, with the forger's account line and a new checksum.
    const Answer fetched = client_->get(kBoard + "/runs/" + owner.accountId, forger.bearer());
    ASSERT_EQ(fetched.status, 200);
    const std::string original = *server::secrets::base64Decode(fetched.body["run"].get<std::string>());
    const std::string account = "account " + owner.accountId;
    expectCopy(postRun(forger, resealed(original, account, "account " + forger.accountId)), "resealed");
    expectCopy(postRun(forger, as(plusOne_, forger.accountId)), "one press more");
    expectCopy(postRun(forger, as(cut_, forger.accountId, 320)), "cut short");
    // Nothing of the forger's reached the board.
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM scores WHERE account_id = '" + forger.accountId + "'"), 0);
    EXPECT_EQ(client_->get(kBoard + "/top", forger.bearer()).body["total"], 1);
}

TEST_P(CopiedRuns, AnAccountsOwnRunsAndOtherPlayersClimbsCount) {
    const Device owner = client_->signUp("Owner");
    const Answer first = postRun(owner, as(climb_, owner.accountId));
    ASSERT_EQ(first.status, 200) << first.body;
    // The same run posted again by its own account is accepted and changes nothing.
    const Answer again = postRun(owner, as(climb_, owner.accountId));
    EXPECT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.body["best"], first.body["best"]);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM run_prints"), 1);
    // Its own longer climb on the same presses is its own too.
    EXPECT_EQ(postRun(owner, as(plusOne_, owner.accountId)).status, 200);
    // Another player's climb of the same rhythm, three frames later, is not a copy.
    const Device other = client_->signUp("Other");
    const Answer theirs = postRun(other, as(own_, other.accountId));
    EXPECT_EQ(theirs.status, 200) << theirs.body;
    // Nor is a short climb with too few presses to tell apart: the suite's two-press run.
    const Device third = client_->signUp();
    EXPECT_EQ(post(third, posted(third.accountId)).status, 200);
    const Device fourth = client_->signUp();
    EXPECT_EQ(post(fourth, posted(fourth.accountId)).status, 200);
}

TEST_P(CopiedRuns, RunsKeptBeforeThePrintsWereKeptGetThemOnUpgrade) {
    const Device owner = client_->signUp("Owner");
    const Answer kept = postRun(owner, as(climb_, owner.accountId));
    ASSERT_EQ(kept.status, 200) << kept.body;
    const Device other = client_->signUp("Other");
    ASSERT_EQ(postRun(other, as(own_, other.accountId)).status, 200);
    // The store taken back to the schema before prints: runs kept, no prints.
    host_.reset();
    store_->execute("DROP TABLE run_marks");
    store_->execute("DROP TABLE run_prints");
    store_->execute("DELETE FROM schema_migrations WHERE version = 2");
    restart();
    EXPECT_EQ(host_->services().schemaVersion, 2);
    // Every row survived, and each kept run got its print.
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM scores"), 2);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM run_prints"), 2);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM run_marks WHERE account_id = '" + owner.accountId + "'"),
              15);
    const Answer top = client_->get(kBoard + "/top", owner.bearer());
    ASSERT_EQ(top.body["entries"].size(), 2u);
    EXPECT_EQ(client_->get(kBoard + "/runs/" + owner.accountId, other.bearer()).body["score"],
              kept.body["best"]);
    // A copy of a run kept before the upgrade is told as one.
    const Device forger = client_->signUp("Forger");
    expectCopy(postRun(forger, as(climb_, forger.accountId)), "copy of a run kept before");
}

INSTANTIATE_TEST_SUITE_P(Stores, CopiedRuns, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);

// A run whose replay would go on for hours is stopped at the server's limit.
class SlowToCheck : public VerifiedRuns {
protected:
    void adjust(HostConfig& config) override { config.runCheck.wallSeconds = 1; }
};

TEST_P(SlowToCheck, AReplayPastItsTimeIsKilledAndRefused) {
    const Device d = client_->signUp();
    const std::string endless = resealed(posted(d.accountId), "frames 400", "frames 864000");
    const Answer a = post(d, endless);
    EXPECT_EQ(a.status, 422) << a.body;
    EXPECT_NE(a.body.dump().find("longer to check"), std::string::npos) << a.body;
}

TEST_P(SlowToCheck, AnAccountHasOneRunCheckedAtATime) {
    const Device d = client_->signUp();
    const std::string endless = resealed(posted(d.accountId), "frames 400", "frames 864000");
    Answer first;
    // On a connection of its own: one client sends one request at a time.
    Client other(host_->url());
    std::thread slow([&] {
        first = other.post(kBoard + "/scores", {{"score", 1}, {"run", base64(endless)}}, d.bearer());
    });
    // While its first run is replayed (up to the 1 s limit), the same account waits its turn.
    Answer second;
    for (int i = 0; i < 40 && second.status != 429; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        second = post(d, posted(d.accountId));
    }
    slow.join();
    EXPECT_EQ(second.status, 429) << second.body;
    EXPECT_EQ(first.status, 422) << first.body;
    // Its turn over, the account's next run is checked.
    EXPECT_EQ(post(d, posted(d.accountId)).status, 200);
}

INSTANTIATE_TEST_SUITE_P(Stores, SlowToCheck, ::testing::Values(Store::Sqlite), storeName);

} // namespace
} // namespace server::test
