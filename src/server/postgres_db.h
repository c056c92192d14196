#pragma once
// The scale store: a PostgreSQL server reached through libpq, with synchronous commit.

#include "server/db.h"

namespace server {

class PostgresDatabase : public Database {
public:
    // A libpq connection string ("host=... dbname=..." or a postgresql:// URI).
    explicit PostgresDatabase(std::string conninfo);

    Dialect dialect() const override { return Dialect::Postgres; }
    std::unique_ptr<Connection> connect() override;
    std::string describe() const override;

private:
    std::string conninfo_;
};

} // namespace server
