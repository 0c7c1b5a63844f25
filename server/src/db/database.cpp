/*
 * Carries parameters, rows and transactions between callers and the backend that open() picks from
 * the target string. Statement numbers parameters by call order, while Transaction and Lease clean
 * up in their destructors. Pool hands out connections as leases, and each returned one wakes a
 * waiting thread.
 */
#include "db/database.h"

#include "db/postgres_connection.h"
#include "db/sqlite_connection.h"

namespace lumora::db {

Statement::~Statement() {
    // Null after a move, so only the handle that took over resets the cached statement.
    if (m_backend)
        m_backend->reset();
}

Statement& Statement::bind(std::int64_t value) {
    // m_next starts at 1: bind(7).bind(9) fills parameters 1 and 2.
    m_backend->bindInt(m_next++, value);
    return *this;
}

Statement& Statement::bind(double value) {
    m_backend->bindDouble(m_next++, value);
    return *this;
}

Statement& Statement::bind(std::string_view value) {
    m_backend->bindText(m_next++, value);
    return *this;
}

Statement& Statement::bind(std::nullptr_t) {
    m_backend->bindNull(m_next++);
    return *this;
}

void Statement::reset() {
    m_backend->reset();
    // The backend has dropped the old values, so binding starts over at parameter 1.
    m_next = 1;
}

void Statement::run() {
    while (step()) {
    }
}

std::optional<std::string> Statement::optText(int column) const {
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

std::optional<double> Statement::optF64(int column) const {
    if (isNull(column))
        return std::nullopt;
    return f64(column);
}

std::optional<std::int64_t> Statement::optI64(int column) const {
    if (isNull(column))
        return std::nullopt;
    return i64(column);
}

bool isPostgresTarget(std::string_view target) {
    return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Connection> open(const std::string& target, const ConnectionOptions& options) {
    if (isPostgresTarget(target))
        return std::make_unique<PostgresConnection>(target, options);
    return std::make_unique<SqliteConnection>(target, options);
}

Transaction::Transaction(Connection& connection, Kind kind)
    : m_connection(connection) {
    m_connection.begin(kind);
}

Transaction::~Transaction() {
    if (!m_done) {
        try {
            m_connection.rollback();
        } catch (const DbError&) {
            // The transaction is already gone (SQLite rolls back on some errors by itself).
        }
    }
}

void Transaction::commit() {
    // If this throws, m_done stays false and the destructor still tries a rollback.
    m_connection.commit();
    m_done = true;
}

Lease::Lease(Pool& pool, std::unique_ptr<Connection> connection)
    : m_pool(&pool)
    , m_connection(std::move(connection)) {}

Lease::~Lease() {
    // A moved-from lease holds null and returns nothing; the pool must outlive its leases.
    if (m_connection)
        m_pool->release(std::move(m_connection));
}

Pool::Pool(const std::string& target, int size, const ConnectionOptions& options) {
    for (int i = 0; i < size; ++i)
        m_free.push_back(open(target, options));
}

Lease Pool::acquire() {
    std::unique_lock lock(m_mutex);
    // The predicate is tested under the lock, so a spurious wake-up never reaches back() on an
    // empty vector.
    m_available.wait(lock, [this] { return !m_free.empty(); });
    auto connection = std::move(m_free.back());
    m_free.pop_back();
    return Lease(*this, std::move(connection));
}

void Pool::release(std::unique_ptr<Connection> connection) {
    {
        std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(connection));
    }
    // Notified after the lock is released, so the woken thread need not wait for it.
    m_available.notify_one();
}

} // namespace lumora::db
