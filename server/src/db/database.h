#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::db {

struct DbError : std::runtime_error {
    // Why the store refused, where it says more than "an error".
    enum class Cause {
        Other,
        // Another connection held the data for longer than the busy timeout (or the database
        // asked for the transaction to be tried again).
        Busy,
        // Nothing more can be written: the disk is full, or the database is read-only.
        StorageFull,
        ReadOnly,
    };

    explicit DbError(const std::string& message, bool busy = false)
        : DbError(message, busy ? Cause::Busy : Cause::Other) {}
    DbError(const std::string& message, Cause cause)
        : std::runtime_error(message)
        , busy(cause == Cause::Busy)
        , cause(cause) {}
    bool busy;
    Cause cause;
};

// The SQL the stores write is SQLite's. The PostgreSQL connection rewrites the few constructs
// that differ (see sql_dialect.h); everything else must mean the same on both.
enum class Dialect { Sqlite, Postgres };

// What a store's connection does with one prepared statement.
class StatementBackend {
public:
    virtual ~StatementBackend() = default;
    // Parameters count from 1, as in the SQL text.
    virtual void bindInt(int index, std::int64_t value) = 0;
    virtual void bindDouble(int index, double value) = 0;
    virtual void bindText(int index, std::string_view value) = 0;
    virtual void bindNull(int index) = 0;
    virtual bool step() = 0;
    // Forgets the bindings and any rows, ready for the next use.
    virtual void reset() = 0;
    virtual std::int64_t i64(int column) const = 0;
    virtual double f64(int column) const = 0;
    virtual std::string text(int column) const = 0;
    virtual bool isNull(int column) const = 0;
};

// A prepared statement borrowed from its connection's cache; it is reset (and its bindings
// cleared) when the handle goes away, so the next user finds it ready.
class Statement {
public:
    explicit Statement(StatementBackend* backend)
        : m_backend(backend) {}
    Statement(Statement&& other) noexcept
        : m_backend(other.m_backend)
        , m_next(other.m_next) {
        other.m_backend = nullptr;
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
    bool step() { return m_backend->step(); }
    // Runs a statement that returns no rows.
    void run();
    // Makes the statement ready for another set of bindings.
    void reset();

    std::int64_t i64(int column) const { return m_backend->i64(column); }
    double f64(int column) const { return m_backend->f64(column); }
    std::string text(int column) const { return m_backend->text(column); }
    bool isNull(int column) const { return m_backend->isNull(column); }
    std::optional<std::string> optText(int column) const;
    std::optional<double> optF64(int column) const;
    std::optional<std::int64_t> optI64(int column) const;

private:
    StatementBackend* m_backend;
    int m_next = 1;
};

enum class TransactionKind {
    // One consistent snapshot for every statement, and no writes.
    Read,
    // Writers run one at a time, each seeing every write committed before it.
    Write,
};

// One session with the database, used by one thread at a time.
class Connection {
public:
    virtual ~Connection() = default;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    virtual Dialect dialect() const = 0;
    // Statements are prepared once per connection and kept: the SQL text is always a constant
    // or assembled from constant fragments, never from request data.
    virtual Statement prepare(const std::string& sql) = 0;
    // Runs statements without parameters, several separated by semicolons allowed.
    virtual void exec(const std::string& sql) = 0;
    // Rows changed by the last statement that ran to its end.
    virtual int changes() const = 0;

    virtual void begin(TransactionKind kind) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Held while a process migrates and fills an empty database, so that instances starting
    // together on one database take turns (nothing to do where the file lock does it).
    virtual void lockSetup() {}
    virtual void unlockSetup() {}
};

struct ConnectionOptions {
    // How long a statement waits for another connection's write before failing as busy.
    int busyTimeoutMs = 10000;
};

// True for a PostgreSQL connection URI (postgresql://… or postgres://…); anything else names an
// SQLite file.
bool isPostgresTarget(std::string_view target);

// Opens `target`: an SQLite file (created when missing) or a PostgreSQL URI.
std::unique_ptr<Connection> open(const std::string& target, const ConnectionOptions& options = {});

// Rolls back unless committed.
class Transaction {
public:
    using Kind = TransactionKind;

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

// A fixed set of connections shared by the request threads; a thread waits for a free one.
class Pool {
public:
    Pool(const std::string& target, int size, const ConnectionOptions& options = {});
    Lease acquire();

private:
    friend class Lease;
    void release(std::unique_ptr<Connection> connection);

    std::mutex m_mutex;
    std::condition_variable m_available;
    std::vector<std::unique_ptr<Connection>> m_free;
};

} // namespace lumora::db
