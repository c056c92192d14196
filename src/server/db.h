#pragma once
// The storage the services speak to: a database of connections that run parameterised SQL, with
// the same statements on SQLite and PostgreSQL ($1, $2, ... placeholders on both).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace server {

enum class Dialect { Sqlite, Postgres };

// A statement parameter: never spliced into the SQL text, always bound.
using Param = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

// The answer of one statement, every value as text (or null).
struct Rows {
    std::vector<std::vector<std::optional<std::string>>> values;

    bool empty() const { return values.empty(); }
    std::size_t size() const { return values.size(); }
    bool isNull(std::size_t row, std::size_t column) const { return !values.at(row).at(column); }
    const std::string& text(std::size_t row, std::size_t column) const;
    std::int64_t integer(std::size_t row, std::size_t column) const;
    double real(std::size_t row, std::size_t column) const;
};

class DbError : public std::runtime_error {
public:
    // Unavailable: the database cannot be reached now (the caller answers 503 and the client
    // retries). Retry: two transactions met (busy, serialisation, a unique key taken meanwhile);
    // running the transaction again settles it. Failed: anything else.
    enum class Kind { Unavailable, Retry, Failed };
    DbError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual Rows query(const std::string& sql, const std::vector<Param>& params = {}) = 0;
    // A write transaction on SQLite takes the database's write lock up front, so two writers
    // never meet half way.
    virtual void begin(bool write) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // False once the link to the server is gone; the pool then drops the connection.
    virtual bool usable() const = 0;
};

class Database {
public:
    virtual ~Database() = default;
    virtual Dialect dialect() const = 0;
    // A new connection; throws DbError (Unavailable) when the database cannot be reached.
    virtual std::unique_ptr<Connection> connect() = 0;
    // "sqlite FILE" or "postgresql host=... dbname=..." without any password, for the log.
    virtual std::string describe() const = 0;
    // A store with one writer at a time may run the writes of several requests in one
    // transaction, each in a savepoint of its own, and sync them to disk once: true when it
    // ran `work` that way (committed, or its exception rethrown), false to leave it to transact.
    virtual bool runGroupedWrite(const std::function<void(Connection&)>& work) {
        (void)work;
        return false;
    }
};

// A bounded set of connections shared by the request threads.
class Pool {
public:
    Pool(Database& database, std::size_t size);
    ~Pool();

    class Lease {
    public:
        Lease(Pool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&&) = default;
        ~Lease();
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }

    private:
        Pool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    // Waits up to a few seconds for a free connection, else throws DbError (Unavailable).
    Lease lease();
    Database& database() { return database_; }
    Dialect dialect() const { return database_.dialect(); }

private:
    void giveBack(std::unique_ptr<Connection> connection);

    Database& database_;
    std::size_t size_;
    std::size_t open_ = 0;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::mutex mutex_;
    std::condition_variable freed_;
};

// Runs f(connection) inside one transaction and commits it; a transaction that met another is
// run again a few times. Whatever f returns is returned after the commit succeeded.
template <class F> auto transact(Pool& pool, bool write, F&& f) -> decltype(f(std::declval<Connection&>())) {
    using Result = decltype(f(std::declval<Connection&>()));
    if (write) {
        if constexpr (std::is_void_v<Result>) {
            if (pool.database().runGroupedWrite([&](Connection& c) { f(c); })) return;
        } else {
            std::optional<Result> result;
            if (pool.database().runGroupedWrite([&](Connection& c) { result.emplace(f(c)); }))
                return std::move(*result);
        }
    }
    for (int attempt = 0;; ++attempt) {
        auto connection = pool.lease();
        try {
            connection->begin(write);
            if constexpr (std::is_void_v<decltype(f(*connection))>) {
                f(*connection);
                connection->commit();
                return;
            } else {
                auto result = f(*connection);
                connection->commit();
                return result;
            }
        } catch (const DbError& e) {
            if (connection->usable()) {
                try {
                    connection->rollback();
                } catch (const DbError&) {
                }
            }
            if (e.kind() != DbError::Kind::Retry || attempt >= 8) throw;
        } catch (...) {
            if (connection->usable()) {
                try {
                    connection->rollback();
                } catch (const DbError&) {
                }
            }
            throw;
        }
    }
}

} // namespace server
