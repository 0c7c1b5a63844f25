#include "db/database.h"

#include "util/text.h"

#include <sqlite3.h>

namespace lumora::db {

namespace {

bool isBusy(int code) {
    return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED;
}

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw DbError(what + ": " + (db ? sqlite3_errmsg(db) : "sqlite"),
                  db && isBusy(sqlite3_extended_errcode(db)));
}

void check(sqlite3_stmt* stmt, int rc, const char* what) {
    if (rc != SQLITE_OK)
        fail(sqlite3_db_handle(stmt), what);
}

} // namespace

Statement::~Statement() {
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

Statement& Statement::bind(std::int64_t value) {
    check(m_stmt, sqlite3_bind_int64(m_stmt, m_next++, value), "bind");
    return *this;
}

Statement& Statement::bind(double value) {
    check(m_stmt, sqlite3_bind_double(m_stmt, m_next++, value), "bind");
    return *this;
}

Statement& Statement::bind(std::string_view value) {
    check(m_stmt,
          sqlite3_bind_text(m_stmt, m_next++, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT),
          "bind");
    return *this;
}

Statement& Statement::bind(std::nullptr_t) {
    check(m_stmt, sqlite3_bind_null(m_stmt, m_next++), "bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(sqlite3_db_handle(m_stmt), "step");
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_next = 1;
}

void Statement::run() {
    while (step()) {
    }
}

std::int64_t Statement::i64(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}
double Statement::f64(int column) const {
    return sqlite3_column_double(m_stmt, column);
}
bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return data ? std::string(data, sqlite3_column_bytes(m_stmt, column)) : std::string();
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

Connection::Connection(const std::string& path, int busyTimeoutMs) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw DbError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // email_key(text): an address as accounts compare it, for queries and migrations alike.
    sqlite3_create_function_v2(
        m_db, "email_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* context, int, sqlite3_value** values) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
            if (!text)
                return sqlite3_result_null(context);
            const std::string key = text::emailKey(
                std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0]))));
            sqlite3_result_text(context, key.data(), static_cast<int>(key.size()),
                                SQLITE_TRANSIENT);
        },
        nullptr, nullptr, nullptr);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
    exec("PRAGMA temp_store=MEMORY");
}

Connection::~Connection() {
    for (auto& [sql, stmt] : m_cache)
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

Statement Connection::prepare(const std::string& sql) {
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            fail(m_db, "prepare " + sql);
        it = m_cache.emplace(sql, stmt).first;
    }
    return Statement(it->second);
}

void Connection::exec(const std::string& sql) {
    char* error = nullptr;
    if (const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        std::string message = error ? error : "exec";
        sqlite3_free(error);
        throw DbError(message, isBusy(rc));
    }
}

std::int64_t Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}
int Connection::changes() const {
    return sqlite3_changes(m_db);
}

Transaction::Transaction(Connection& connection, Kind kind)
    : m_connection(connection) {
    m_connection.exec(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    if (!m_done) {
        try {
            m_connection.exec("ROLLBACK");
        } catch (const DbError&) {
            // The transaction is already gone (SQLite rolls back on some errors by itself).
        }
    }
}

void Transaction::commit() {
    m_connection.exec("COMMIT");
    m_done = true;
}

Lease::Lease(Pool& pool, std::unique_ptr<Connection> connection)
    : m_pool(&pool)
    , m_connection(std::move(connection)) {}

Lease::~Lease() {
    if (m_connection)
        m_pool->release(std::move(m_connection));
}

Pool::Pool(const std::string& path, int size, int busyTimeoutMs) {
    for (int i = 0; i < size; ++i)
        m_free.push_back(std::make_unique<Connection>(path, busyTimeoutMs));
}

Lease Pool::acquire() {
    std::unique_lock lock(m_mutex);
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
    m_available.notify_one();
}

} // namespace lumora::db
