#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lumora::db {

struct DbError : std::runtime_error {
    explicit DbError(const std::string& message, bool busy = false)
        : std::runtime_error(message)
        , busy(busy) {}
    // Another connection held the database for longer than the busy timeout.
    bool busy;
};

// A prepared statement borrowed from its connection's cache; it is reset (and its bindings
// cleared) when the handle goes away, so the next user finds it ready.
class Statement {
public:
    explicit Statement(sqlite3_stmt* stmt)
        : m_stmt(stmt) {}
    Statement(Statement&& other) noexcept
        : m_stmt(other.m_stmt)
        , m_next(other.m_next) {
        other.m_stmt = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(std::int64_t value);
    Statement& bind(int value) { return bind(static_cast<std::int64_t>(value)); }
    Statement& bind(double value);
    Statement& bind(std::string_view value);
    Statement& bind(const char* value) { return bind(std::string_view(value)); }
    Statement& bind(const std::string& value) { return bind(std::string_view(value)); }
    Statement& bind(std::nullptr_t);
    Statement& bind(bool value) { return bind(static_cast<std::int64_t>(value ? 1 : 0)); }
    template <class T> Statement& bind(const std::optional<T>& value) {
        return value ? bind(*value) : bind(nullptr);
    }
    template <class... Args> Statement& bindAll(const Args&... args) {
        (bind(args), ...);
        return *this;
    }

    // Advances to the next row; false once the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Makes the statement ready for another set of bindings.
    void reset();

    std::int64_t i64(int column) const;
    double f64(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;
    std::optional<std::string> optText(int column) const;
    std::optional<double> optF64(int column) const;
    std::optional<std::int64_t> optI64(int column) const;

private:
    sqlite3_stmt* m_stmt;
    int m_next = 1;
};

class Connection {
public:
    explicit Connection(const std::string& path, int busyTimeoutMs = 10000);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Statements are prepared once per connection and kept: the SQL text is always a constant
    // or assembled from constant fragments, never from request data.
    Statement prepare(const std::string& sql);
    void exec(const std::string& sql);
    std::int64_t lastInsertId() const;
    int changes() const;

private:
    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_cache;
};

// Rolls back unless committed. Writers start IMMEDIATE so two writers queue on the busy
// timeout instead of failing when one upgrades its read lock.
class Transaction {
public:
    // A Read transaction only gives its statements one consistent snapshot.
    enum class Kind { Read, Write };

    explicit Transaction(Connection& connection, Kind kind = Kind::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_done = false;
};

class Pool;

class Lease {
public:
    Lease(Pool& pool, std::unique_ptr<Connection> connection);
    Lease(Lease&&) = default;
    ~Lease();
    Connection& operator*() const { return *m_connection; }
    Connection* operator->() const { return m_connection.get(); }

private:
    Pool* m_pool;
    std::unique_ptr<Connection> m_connection;
};

// A small pool so every request thread has its own connection; WAL lets readers run alongside
// the single writer.
class Pool {
public:
    Pool(const std::string& path, int size, int busyTimeoutMs = 10000);
    Lease acquire();

private:
    friend class Lease;
    void release(std::unique_ptr<Connection> connection);

    std::mutex m_mutex;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<Connection>> m_free;
};

} // namespace lumora::db
