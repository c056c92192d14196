// The lavaclimb-services program itself: it serves, stops on a signal, refuses bad flags, and
// keeps every acknowledged commit through kills at random moments.

#include "child_server.h"
#include "runs.h"
#include "services_fixture.h"

#include <cstdio>
#include <sys/wait.h>

namespace server::test {
namespace {

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("lc-services-program-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string data() const { return (dir_ / "services.db").string(); }

    // The exit status and everything the program wrote.
    static std::pair<int, std::string> run(const std::string& args) {
        std::string cmd = std::string(LC_SERVICES_PROGRAM) + " " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        int status = pclose(p);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }

    std::filesystem::path dir_;
};

TEST_F(Program, ItServesAndStopsCleanlyOnTerm) {
    servicesload::ChildServer child(LC_SERVICES_PROGRAM, {"--data", data(), "--port", "0"});
    std::string why;
    ASSERT_TRUE(child.start(why)) << why;
    EXPECT_EQ(child.url().rfind("http://127.0.0.1:", 0), 0u) << child.url();
    {
        Client client(child.url());
        EXPECT_EQ(client.get("/v1/health").status, 200);
        client.signUp("Ana");
    }
    EXPECT_EQ(child.terminate(), 0);
    // The data file is its owner's alone.
    auto perms = std::filesystem::status(data()).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(Program, BadFlagsAreRefusedWithAReason) {
    struct Case {
        std::string args, says;
    };
    for (const Case& c :
         {Case{"--bogus", "unknown option --bogus"}, Case{"--port", "--port needs a value"},
          Case{"--port 70000", "--port must be"}, Case{"--cert a.pem", "--cert and --key go together"},
          Case{"--data a --postgres host=x", "give one"}, Case{"--log-level loud", "--log-level is info"}}) {
        auto [status, out] = run(c.args);
        EXPECT_EQ(status, 2) << c.args << ": " << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << ": " << out;
    }
    auto [status, out] = run("--data " + (dir_ / "no/such/folder/x.db").string() + " --port 0");
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("cannot create"), std::string::npos) << out;
}

TEST_F(Program, KillsDuringCommitsLoseNoAcknowledgedCommit) {
    auto report = servicesload::runCrashCommits(
        LC_SERVICES_PROGRAM,
        {"--data", data(), "--port", "0", "--threads", "4", "--rate-address", "0", "--rate-account", "0"},
        100, 7, {10, 60});
    EXPECT_EQ(report.firstProblem, "");
    EXPECT_EQ(report.attempted, 100);
    EXPECT_GT(report.kills, 0);
    EXPECT_GT(report.acknowledged, 0);
    EXPECT_EQ(report.lost, 0);
    EXPECT_EQ(report.torn, 0);
}

} // namespace
} // namespace server::test
