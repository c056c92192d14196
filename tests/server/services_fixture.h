#pragma once
// A real services server on loopback for one test, over SQLite (a fresh file) or PostgreSQL (a
// fresh database on the server LAVACLIMB_TEST_POSTGRES names), and a client that speaks JSON.

#include "server/host.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <string>

namespace server::test {

enum class Store { Sqlite, Postgres };
std::string storeName(const ::testing::TestParamInfo<Store>& info);

// An answer: status, parsed body (null when it was not JSON) and the headers.
struct Answer {
    int status = 0;
    nlohmann::json body;
    httplib::Headers headers;
    std::string header(const std::string& name) const;
    std::string code() const; // the error code, or ""
};

struct Device {
    std::string accountId, secret, name;
    std::string bearer() const { return "Bearer " + accountId + "." + secret; }
};

class Client {
public:
    explicit Client(const std::string& url);
    Answer get(const std::string& path, const std::string& bearer = "", const httplib::Headers& extra = {});
    Answer send(const std::string& method, const std::string& path, const std::string& body,
                const std::string& bearer = "", const httplib::Headers& extra = {});
    Answer post(const std::string& path, const nlohmann::json& body, const std::string& bearer = "",
                const httplib::Headers& extra = {}) {
        return send("POST", path, body.dump(), bearer, extra);
    }
    Answer put(const std::string& path, const nlohmann::json& body, const std::string& bearer = "",
               const httplib::Headers& extra = {}) {
        return send("PUT", path, body.dump(), bearer, extra);
    }
    Device signUp(const std::string& name = "");

private:
    std::unique_ptr<httplib::Client> http_;
};

// The fresh store of one test; PostgreSQL databases are dropped afterwards.
class TestStore {
public:
    explicit TestStore(Store store);
    ~TestStore();
    void configure(HostConfig& config) const;
    bool available() const { return available_; }
    const std::string& skipReason() const { return skipReason_; }
    // Runs SQL on the store directly (to look behind the API's back).
    std::int64_t count(const std::string& sql);
    void execute(const std::string& sql);

private:
    Store store_;
    bool available_ = true;
    std::string skipReason_;
    std::filesystem::path dir_;
    std::string database_, adminConninfo_, conninfo_;
};

class ServicesTest : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Restarts the server on the same store (for tests of what survives a restart).
    void restart();
    // Everything a test may change before the server starts.
    virtual void adjust(HostConfig&) {}

    std::unique_ptr<TestStore> store_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<Client> client_;
    std::atomic<std::int64_t> nowMs_{1'800'000'000'000};
    HostConfig config_;
};

} // namespace server::test
