// A PostgreSQL connection keeps each statement it has run ready for the next time: the kept ones
// must stay right after a failed statement, a rolled-back transaction and a lost link.

#include "server/postgres_db.h"
#include "services_fixture.h"

#include <gtest/gtest.h>

namespace server::test {
namespace {

class PostgresStatements : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = std::make_unique<TestStore>(Store::Postgres);
        if (!store_->available()) GTEST_SKIP() << store_->skipReason();
        HostConfig config;
        store_->configure(config);
        database_ = std::make_unique<PostgresDatabase>(config.postgres);
        connection_ = database_->connect();
        connection_->query("CREATE TABLE marks (id BIGINT PRIMARY KEY, label TEXT NOT NULL)");
    }
    std::unique_ptr<TestStore> store_;
    std::unique_ptr<PostgresDatabase> database_;
    std::unique_ptr<Connection> connection_;
};

TEST_F(PostgresStatements, AKeptStatementAnswersForItsOwnParametersEachTime) {
    Connection& c = *connection_;
    for (std::int64_t id : {1, 2, 3})
        c.query("INSERT INTO marks (id, label) VALUES ($1, $2)", {id, "mark " + std::to_string(id)});
    for (std::int64_t id : {3, 1, 2}) {
        Rows rows = c.query("SELECT label FROM marks WHERE id = $1", {id});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.text(0, 0), "mark " + std::to_string(id));
    }
    EXPECT_TRUE(c.query("SELECT label FROM marks WHERE id = $1", {std::int64_t{9}}).empty());
}

TEST_F(PostgresStatements, KeptStatementsOutliveAFailedStatementAndARollback) {
    Connection& c = *connection_;
    const std::string insert = "INSERT INTO marks (id, label) VALUES ($1, $2)";
    c.begin(true);
    c.query(insert, {std::int64_t{1}, std::string("first")}); // kept inside a transaction that is undone
    try {
        c.query(insert, {std::int64_t{1}, std::string("again")});
        FAIL() << "a second row with the same key was accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Retry);
    }
    c.rollback();
    EXPECT_TRUE(c.usable());
    c.query(insert, {std::int64_t{1}, std::string("after")});
    Rows rows = c.query("SELECT label FROM marks WHERE id = $1", {std::int64_t{1}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.text(0, 0), "after");
    // A statement that cannot be prepared is a clear failure, and the connection goes on.
    EXPECT_THROW(c.query("SELECT nothing FROM nowhere WHERE id = $1", {std::int64_t{1}}), DbError);
    EXPECT_EQ(c.query("SELECT count(*) FROM marks WHERE id >= $1", {std::int64_t{0}}).integer(0, 0), 1);
}

TEST_F(PostgresStatements, AFreshConnectionAfterALostLinkPreparesAgain) {
    connection_->query("INSERT INTO marks (id, label) VALUES ($1, $2)",
                       {std::int64_t{5}, std::string("kept")});
    auto pid = connection_->query("SELECT pg_backend_pid()").text(0, 0);
    auto other = database_->connect();
    other->query("SELECT pg_terminate_backend($1::int)", {pid});
    EXPECT_THROW(connection_->query("SELECT label FROM marks WHERE id = $1", {std::int64_t{5}}), DbError);
    EXPECT_FALSE(connection_->usable());
    connection_ = database_->connect();
    Rows rows = connection_->query("SELECT label FROM marks WHERE id = $1", {std::int64_t{5}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.text(0, 0), "kept");
}

} // namespace
} // namespace server::test
