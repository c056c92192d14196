#include "server/postgres_db.h"

#include <libpq-fe.h>
#include <unordered_map>

namespace server {

namespace {

class PostgresConnection : public Connection {
public:
    explicit PostgresConnection(const std::string& conninfo) {
        conn_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(conn_) != CONNECTION_OK) {
            std::string why = PQerrorMessage(conn_);
            PQfinish(conn_);
            conn_ = nullptr;
            throw DbError(DbError::Kind::Unavailable, "cannot reach PostgreSQL: " + why);
        }
        // The server's notices ("terminating connection ...") would go to stderr line by line;
        // what matters reaches the log through the request that failed.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
        // A commit is acknowledged only once it is on disk, whatever the server's default.
        query("SET synchronous_commit = on");
        query("SET client_min_messages = warning");
    }
    ~PostgresConnection() override {
        if (conn_) PQfinish(conn_);
    }

    Rows query(const std::string& sql, const std::vector<Param>& params = {}) override {
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const Param& p = params[i];
            if (std::holds_alternative<std::nullptr_t>(p)) continue;
            if (auto* n = std::get_if<std::int64_t>(&p))
                texts[i] = std::to_string(*n);
            else if (auto* d = std::get_if<double>(&p))
                texts[i] = std::to_string(*d);
            else
                texts[i] = std::get<std::string>(p);
            values[i] = texts[i].c_str();
        }
        PGresult* res = nullptr;
        if (const std::string* name = prepared(sql, static_cast<int>(params.size())))
            res = PQexecPrepared(conn_, name->c_str(), static_cast<int>(params.size()), values.data(),
                                 nullptr, nullptr, 0);
        else
            res = PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
        auto status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            DbError e = errorOf(res);
            PQclear(res);
            throw e;
        }
        Rows rows;
        int n = PQntuples(res), columns = PQnfields(res);
        rows.values.resize(n);
        for (int r = 0; r < n; ++r) {
            auto& row = rows.values[r];
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(res, r, c))
                    row.emplace_back();
                else
                    row.emplace_back(std::string(PQgetvalue(res, r, c), PQgetlength(res, r, c)));
            }
        }
        PQclear(res);
        return rows;
    }

    void begin(bool) override { query("BEGIN", {}); }
    void commit() override { query("COMMIT", {}); }
    void rollback() override { query("ROLLBACK", {}); }
    bool usable() const override { return conn_ && !broken_ && PQstatus(conn_) == CONNECTION_OK; }

private:
    // The server's statements are few and run again and again: each is parsed and planned once
    // per connection. Transaction control and one-off statements go as they are.
    const std::string* prepared(const std::string& sql, int count) {
        if (auto it = statements_.find(sql); it != statements_.end()) return &it->second;
        if (count == 0) return nullptr;
        std::string name = "s" + std::to_string(statements_.size());
        PGresult* res = PQprepare(conn_, name.c_str(), sql.c_str(), count, nullptr);
        if (PQresultStatus(res) != PGRES_COMMAND_OK) {
            DbError e = errorOf(res);
            PQclear(res);
            throw e;
        }
        PQclear(res);
        return &statements_.emplace(sql, std::move(name)).first->second;
    }

    DbError errorOf(PGresult* res) {
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        std::string code = state ? state : "";
        std::string message = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
        // An error without a SQLSTATE comes from libpq itself: the link broke mid-request.
        if (PQstatus(conn_) != CONNECTION_OK || code.empty() || code.rfind("08", 0) == 0 ||
            code.rfind("57P", 0) == 0) {
            broken_ = true; // the pool drops this one and opens a fresh link
            return DbError(DbError::Kind::Unavailable, "PostgreSQL went away: " + message);
        }
        if (code == "40001" || code == "40P01" || code == "23505")
            return DbError(DbError::Kind::Retry, "PostgreSQL: " + message);
        return DbError(DbError::Kind::Failed, "PostgreSQL: " + message);
    }

    PGconn* conn_ = nullptr;
    bool broken_ = false;
    std::unordered_map<std::string, std::string> statements_; // SQL text to its prepared name
};

} // namespace

PostgresDatabase::PostgresDatabase(std::string conninfo) : conninfo_(std::move(conninfo)) {}

std::unique_ptr<Connection> PostgresDatabase::connect() {
    return std::make_unique<PostgresConnection>(conninfo_);
}

std::string PostgresDatabase::describe() const {
    // Only the place, never a password that the connection string may carry.
    PQconninfoOption* options = PQconninfoParse(conninfo_.c_str(), nullptr);
    if (!options) return "postgresql (unreadable connection string)";
    std::string host, port, db;
    for (auto* o = options; o->keyword; ++o) {
        if (!o->val) continue;
        std::string k = o->keyword;
        if (k == "host") host = o->val;
        if (k == "port") port = o->val;
        if (k == "dbname") db = o->val;
    }
    PQconninfoFree(options);
    return "postgresql host=" + (host.empty() ? std::string("(default)") : host) +
           (port.empty() ? "" : " port=" + port) + (db.empty() ? "" : " dbname=" + db);
}

} // namespace server
