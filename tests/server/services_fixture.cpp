#include "services_fixture.h"

#include "core/log.h"
#include "server/postgres_db.h"
#include "server/sqlite_db.h"

#include <cstdlib>
#include <libpq-fe.h>
#include <random>

namespace server::test {

namespace {

std::string randomName(const char* prefix) {
    std::random_device rd;
    return prefix + std::to_string(rd()) + std::to_string(rd());
}

void adminExec(const std::string& conninfo, const std::string& sql) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string why = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("cannot reach the test PostgreSQL: " + why);
    }
    PGresult* r = PQexec(c, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    std::string why = PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
    if (!ok) throw std::runtime_error(sql + ": " + why);
}

} // namespace

std::string storeName(const ::testing::TestParamInfo<Store>& info) {
    return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
}

std::string Answer::header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? "" : it->second;
}

std::string Answer::code() const {
    if (body.is_object() && body.contains("error") && body["error"].contains("code"))
        return body["error"]["code"].get<std::string>();
    return "";
}

Client::Client(const std::string& url) : http_(std::make_unique<httplib::Client>(url)) {
    http_->enable_server_certificate_verification(false); // the tests' own self-signed pair
    http_->set_read_timeout(10);
    http_->set_tcp_nodelay(true);
}

namespace {
Answer answerOf(const httplib::Result& result) {
    Answer a;
    if (!result) return a;
    a.status = result->status;
    a.headers = result->headers;
    a.body = nlohmann::json::parse(result->body, nullptr, false);
    if (a.body.is_discarded()) a.body = nullptr;
    return a;
}
} // namespace

Answer Client::get(const std::string& path, const std::string& bearer, const httplib::Headers& extra) {
    httplib::Headers h = extra;
    if (!bearer.empty()) h.emplace("Authorization", bearer);
    return answerOf(http_->Get(path.c_str(), h));
}

Answer Client::send(const std::string& method, const std::string& path, const std::string& body,
                    const std::string& bearer, const httplib::Headers& extra) {
    httplib::Headers h = extra;
    if (!bearer.empty()) h.emplace("Authorization", bearer);
    if (method == "PUT") return answerOf(http_->Put(path.c_str(), h, body, "application/json"));
    return answerOf(http_->Post(path.c_str(), h, body, "application/json"));
}

Device Client::signUp(const std::string& name) {
    auto a = post("/v1/accounts", name.empty() ? nlohmann::json::object() : nlohmann::json{{"name", name}});
    EXPECT_EQ(a.status, 201) << a.body.dump();
    if (a.status != 201) return {};
    return {a.body["accountId"], a.body["deviceSecret"], a.body["name"]};
}

TestStore::TestStore(Store store) : store_(store) {
    if (store == Store::Sqlite) {
        dir_ = std::filesystem::temp_directory_path() / randomName("lc-services-");
        std::filesystem::create_directories(dir_);
        return;
    }
    const char* admin = std::getenv("LAVACLIMB_TEST_POSTGRES");
    if (!admin || !*admin) {
        available_ = false;
        skipReason_ = "LAVACLIMB_TEST_POSTGRES is not set, so the PostgreSQL half is skipped "
                      "(scripts/postgres-temp.sh run ctest ... sets it; CI always does)";
        if (std::getenv("LAVACLIMB_CI"))
            throw std::runtime_error("CI must run the PostgreSQL tests: " + skipReason_);
        return;
    }
    adminConninfo_ = admin;
    database_ = randomName("lc_test_");
    adminExec(adminConninfo_, "CREATE DATABASE " + database_);
    conninfo_ = adminConninfo_ + " dbname=" + database_;
}

TestStore::~TestStore() {
    if (store_ == Store::Sqlite) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    } else if (!database_.empty()) {
        try {
            adminExec(adminConninfo_, "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

void TestStore::configure(HostConfig& config) const {
    if (store_ == Store::Sqlite)
        config.dataFile = (dir_ / "services.db").string();
    else
        config.postgres = conninfo_;
}

namespace {

std::unique_ptr<Database> openStore(const TestStore& store) {
    HostConfig c;
    store.configure(c);
    if (!c.postgres.empty()) return std::make_unique<PostgresDatabase>(c.postgres);
    return std::make_unique<SqliteDatabase>(c.dataFile);
}

} // namespace

std::int64_t TestStore::count(const std::string& sql) {
    auto db = openStore(*this);
    Pool pool(*db, 1);
    return transact(pool, false, [&](Connection& conn) { return conn.query(sql).integer(0, 0); });
}

void TestStore::execute(const std::string& sql) {
    auto db = openStore(*this);
    Pool pool(*db, 1);
    transact(pool, true, [&](Connection& conn) { conn.query(sql); });
}

void ServicesTest::SetUp() {
    store_ = std::make_unique<TestStore>(GetParam());
    if (!store_->available()) GTEST_SKIP() << store_->skipReason();
    config_.port = 0;
    config_.threads = 16;
    config_.connections = 4;
    config_.clock = [this] { return nowMs_.load(); };
    // Generous limits: the tests of the limits set their own.
    config_.limits.perAddress = 0;
    config_.limits.perAccount = 0;
    config_.limits.signupsPerHour = 0;
    config_.limits.claimsPerMinute = 0;
    // Posted runs are replayed by the game built beside the tests, on the game's own content.
    config_.runCheck.program = LC_GAME_BINARY;
    config_.runCheck.contentDirs = {LC_CONTENT_DIR};
    store_->configure(config_);
    adjust(config_);
    host_ = std::make_unique<Host>(config_);
    host_->start();
    client_ = std::make_unique<Client>(host_->url());
}

void ServicesTest::TearDown() {
    client_.reset();
    host_.reset();
    store_.reset();
}

void ServicesTest::restart() {
    client_.reset();
    host_.reset();
    host_ = std::make_unique<Host>(config_);
    host_->start();
    client_ = std::make_unique<Client>(host_->url());
}

} // namespace server::test
