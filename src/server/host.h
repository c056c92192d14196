#pragma once
// One running services server: its database, its routes and its listening socket (plain HTTP,
// or HTTPS with a certificate and key), started and stopped by the program or by a test.

#include "server/http_api.h"

#include <memory>
#include <thread>

namespace server {

struct HostConfig {
    std::string dataFile; // SQLite, when no PostgreSQL connection string is given
    std::string postgres; // a libpq connection string
    std::string host = "127.0.0.1";
    int port = 8427; // 0: any free port
    std::string certFile, keyFile;
    std::set<std::string> allowedOrigins;
    HttpLimits limits;
    int threads = 256;    // each open connection holds one while it lasts
    int connections = 16; // to the database
    bool accessLog = false;
    UnixClock clock = systemUnixMs;
    // Scores count only with a run the game's verifier proves; off only for tools and tests of the
    // standings, which post numbers.
    bool verifyRuns = true;
    RunCheckConfig runCheck;
};

class Host {
public:
    // Opens and migrates the database; throws DbError or std::runtime_error with a reason.
    explicit Host(HostConfig config);
    ~Host();

    // Binds the socket and serves on a thread of its own; throws std::runtime_error.
    void start();
    void stop();
    int port() const { return port_; }
    std::string url() const;
    std::string describeStore() const { return database_->describe(); }
    Services& services() { return *services_; }

private:
    HostConfig config_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<RunCheck> runCheck_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<HttpApi> api_;
    std::unique_ptr<httplib::Server> http_;
    std::thread serving_;
    std::thread housekeeping_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    int port_ = 0;
};

} // namespace server
