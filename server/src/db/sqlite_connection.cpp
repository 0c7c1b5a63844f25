#include "db/sqlite_connection.h"

#include "util/text.h"

#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>

namespace lumora::db {

namespace {

// The low byte of an extended result code is its primary code, so SQLITE_BUSY_SNAPSHOT (517 = 2 *
// 256 + 5) is reduced to 5, SQLITE_BUSY, and counts as Busy.
DbError::Cause causeOf(int code) {
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError::Cause::Busy;
    case SQLITE_FULL:
        return DbError::Cause::StorageFull;
    case SQLITE_READONLY:
        return DbError::Cause::ReadOnly;
    default:
        return DbError::Cause::Other;
    }
}

// The message and code are read from the connection's last error, so call this before any other
// sqlite3 call on the same connection replaces them.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw DbError(what + ": " + (db ? sqlite3_errmsg(db) : "sqlite"),
                  db ? causeOf(sqlite3_extended_errcode(db)) : DbError::Cause::Other);
}

// Owns the compiled statement and finalizes it on destruction. Parameter indexes start at 1,
// column indexes at 0.
class SqliteStatement final : public StatementBackend {
public:
    explicit SqliteStatement(sqlite3_stmt* stmt)
        : m_stmt(stmt) {}
    ~SqliteStatement() override { sqlite3_finalize(m_stmt); }

    void bindInt(int index, std::int64_t value) override {
        check(sqlite3_bind_int64(m_stmt, index, value));
    }
    void bindDouble(int index, double value) override {
        check(sqlite3_bind_double(m_stmt, index, value));
    }
    void bindText(int index, std::string_view value) override {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's buffer may
        // go away before step().
        check(sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
    }
    void bindNull(int index) override { check(sqlite3_bind_null(m_stmt, index)); }

    bool step() override {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        fail(sqlite3_db_handle(m_stmt), "step");
    }

    // sqlite3_reset alone keeps the bound values; clearing them stops a cached statement from
    // running again with the previous caller's parameters.
    void reset() override {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

    std::int64_t i64(int column) const override { return sqlite3_column_int64(m_stmt, column); }
    double f64(int column) const override { return sqlite3_column_double(m_stmt, column); }
    // Ask this before reading the column in another type: SQLite leaves the reported type
    // undefined after a conversion. i64() and f64() give 0 for NULL, so only this tells the two
    // apart.
    bool isNull(int column) const override {
        return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
    }
    std::string text(int column) const override {
        // The text is fetched before its length, because the fetch may convert the value and the
        // byte count must be that of the converted form. NULL becomes an empty string.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return data ? std::string(data,
                                  static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                    : std::string();
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK)
            fail(sqlite3_db_handle(m_stmt), "bind");
    }

    sqlite3_stmt* m_stmt;
};

} // namespace

SqliteConnection::SqliteConnection(const std::string& path, const ConnectionOptions& options) {
    // A file or folder the server cannot write is said at once: it would take no write at all
    // (the write-ahead log lives beside the file).
    const std::filesystem::path file(path);
    // A bare file name has no parent path, so the current directory is checked instead. A file
    // that does not exist yet passes if its folder is writable, since opening creates it.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if ((std::filesystem::exists(file) && ::access(path.c_str(), W_OK) != 0) ||
        ::access(folder.c_str(), W_OK) != 0)
        throw DbError("the database " + path +
                          " (or its folder) is read-only: the server "
                          "could store nothing there",
                      DbError::Cause::ReadOnly);
    // NOMUTEX drops SQLite's per-connection lock, so two threads must not use one connection at
    // the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        // A failed open usually still hands back a handle, and the destructor does not run when
        // the constructor throws, so it is closed here, after its message was copied.
        sqlite3_close(m_db);
        throw DbError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, options.busyTimeoutMs);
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
    // WAL mode is stored in the file, but the settings below last only as long as the connection
    // and must be made on each one.
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
    exec("PRAGMA temp_store=MEMORY");
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close refuses to close while statements are unfinalized, so the cache goes first.
    m_cache.clear();
    sqlite3_close(m_db);
}

// The cache keeps ownership and the result only points into it, so it must not outlive the
// connection. Two users of the same SQL text share one cursor and one set of bindings.
Statement SqliteConnection::prepare(const std::string& sql) {
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            fail(m_db, "prepare " + sql);
        it = m_cache.emplace(sql, std::make_unique<SqliteStatement>(stmt)).first;
    }
    return Statement(it->second.get());
}

void SqliteConnection::exec(const std::string& sql) {
    char* error = nullptr;
    if (const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        std::string message = error ? error : "exec";
        sqlite3_free(error);
        throw DbError(message, causeOf(rc));
    }
}

int SqliteConnection::changes() const {
    return sqlite3_changes(m_db);
}

void SqliteConnection::begin(TransactionKind kind) {
    // A plain BEGIN takes no lock; the read snapshot starts at the first statement that reads.
    exec(kind == TransactionKind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

void SqliteConnection::commit() {
    exec("COMMIT");
}

void SqliteConnection::rollback() {
    exec("ROLLBACK");
}

} // namespace lumora::db
