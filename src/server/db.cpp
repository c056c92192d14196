#include "server/db.h"

#include <chrono>

namespace server {

const std::string& Rows::text(std::size_t row, std::size_t column) const {
    const auto& v = values.at(row).at(column);
    if (!v) throw DbError(DbError::Kind::Failed, "unexpected null in column " + std::to_string(column));
    return *v;
}

std::int64_t Rows::integer(std::size_t row, std::size_t column) const {
    return std::stoll(text(row, column));
}

double Rows::real(std::size_t row, std::size_t column) const {
    return std::stod(text(row, column));
}

Pool::Pool(Database& database, std::size_t size) : database_(database), size_(size == 0 ? 1 : size) {}

Pool::~Pool() = default;

Pool::Lease::~Lease() {
    if (pool_ && connection_) pool_->giveBack(std::move(connection_));
}

Pool::Lease Pool::lease() {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, std::chrono::seconds(5), [&] { return !idle_.empty() || open_ < size_; }))
        throw DbError(DbError::Kind::Unavailable, "every database connection is busy");
    if (!idle_.empty()) {
        auto c = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(c));
    }
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, database_.connect());
    } catch (...) {
        lock.lock();
        --open_;
        freed_.notify_one();
        throw;
    }
}

void Pool::giveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    if (connection->usable())
        idle_.push_back(std::move(connection));
    else
        --open_; // a broken link is dropped; the next lease opens a fresh one
    freed_.notify_one();
}

} // namespace server
