#include "db/postgres_connection.h"

#include "db/sql_dialect.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstring>

namespace lumora::db {

namespace {

// Advisory lock keys, the same in every instance: the writers' turn, and the set-up of a
// database (migrations and the first catalogue load).
constexpr std::int64_t kWriterLock = 0x4c756d6f7261;
constexpr std::int64_t kSetupLock = 0x4c756d6f7262;

// SQLSTATEs that mean "try again later": a lock not granted within lock_timeout, a deadlock, a
// serialization failure; a connection exception (class 08); the server shutting down, crashed or
// still starting (57P01, 57P02, 57P03).
bool isBusy(const char* state) {
    if (!state)
        return false;
    return std::strcmp(state, "55P03") == 0 || std::strcmp(state, "40P01") == 0 ||
           std::strcmp(state, "40001") == 0 || std::strncmp(state, "08", 2) == 0 ||
           std::strcmp(state, "57P01") == 0 || std::strcmp(state, "57P02") == 0 ||
           std::strcmp(state, "57P03") == 0;
}

std::string trimmed(const char* message) {
    std::string text = message ? message : "postgresql";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Throws unless the result is a success; takes ownership of `result` either way on failure.
void check(PGresult* result, pg_conn* conn, const std::string& what) {
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return;
    const std::string message =
        trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
    // A session the server dropped counts as busy too: the next transaction reconnects, so the
    // client may try again.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const bool busy = isBusy(state) || PQstatus(conn) != CONNECTION_OK;
    DbError::Cause cause = busy ? DbError::Cause::Busy : DbError::Cause::Other;
    if (state && std::strcmp(state, "53100") == 0) // disk_full
        cause = DbError::Cause::StorageFull;
    else if (state && std::strcmp(state, "25006") == 0) // read_only_sql_transaction
        cause = DbError::Cause::ReadOnly;
    PQclear(result);
    throw DbError(what + ": " + message, cause);
}

class PostgresStatement final : public StatementBackend {
public:
    PostgresStatement(PostgresConnection& owner, pg_conn* conn, std::string name, int parameters)
        : m_owner(owner)
        , m_conn(conn)
        , m_name(std::move(name))
        , m_values(static_cast<std::size_t>(parameters)) {}
    ~PostgresStatement() override { PQclear(m_result); }

    void bindInt(int index, std::int64_t value) override { set(index, std::to_string(value)); }
    void bindDouble(int index, double value) override {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        set(index, std::string(buffer, end));
    }
    void bindText(int index, std::string_view value) override {
        // libpq takes NUL-terminated text; a NUL inside a value cannot be stored in a text
        // column anyway.
        if (value.find('\0') != std::string_view::npos)
            throw DbError("bind: text holds a NUL character");
        set(index, std::string(value));
    }
    void bindNull(int index) override { slot(index).reset(); }

    bool step() override {
        if (!m_result) {
            std::vector<const char*> values(m_values.size());
            for (std::size_t i = 0; i < m_values.size(); ++i)
                values[i] = m_values[i] ? m_values[i]->c_str() : nullptr;
            PGresult* result =
                PQexecPrepared(m_conn, m_name.c_str(), static_cast<int>(values.size()),
                               values.data(), nullptr, nullptr, 0);
            check(result, m_conn, "step");
            m_result = result;
            m_rows = PQntuples(m_result);
            m_row = -1;
            const char* changed = PQcmdTuples(m_result);
            int count = 0;
            std::from_chars(changed, changed + std::strlen(changed), count);
            m_owner.setChanges(count);
        }
        return ++m_row < m_rows;
    }

    void reset() override {
        PQclear(m_result);
        m_result = nullptr;
        for (auto& value : m_values)
            value.reset();
    }

    std::int64_t i64(int column) const override {
        const char* value = cell(column);
        if (value[0] == 't' || value[0] == 'f')
            return value[0] == 't' ? 1 : 0;
        std::int64_t out = 0;
        if (std::from_chars(value, value + std::strlen(value), out).ec != std::errc()) {
            // A numeric or floating value read as an integer: truncated, as SQLite does.
            return static_cast<std::int64_t>(f64(column));
        }
        return out;
    }
    double f64(int column) const override {
        const char* value = cell(column);
        double out = 0;
        std::from_chars(value, value + std::strlen(value), out);
        return out;
    }
    std::string text(int column) const override {
        return std::string(cell(column),
                           static_cast<std::size_t>(PQgetlength(m_result, m_row, column)));
    }
    bool isNull(int column) const override { return PQgetisnull(m_result, m_row, column) != 0; }

private:
    std::optional<std::string>& slot(int index) {
        if (index < 1 || index > static_cast<int>(m_values.size()))
            throw DbError("bind: the statement has no parameter " + std::to_string(index));
        return m_values[static_cast<std::size_t>(index - 1)];
    }
    void set(int index, std::string value) { slot(index) = std::move(value); }
    const char* cell(int column) const {
        if (!m_result || m_row < 0 || m_row >= m_rows || column < 0 ||
            column >= PQnfields(m_result))
            throw DbError("read: no such row or column");
        return PQgetvalue(m_result, m_row, column);
    }

    PostgresConnection& m_owner;
    pg_conn* m_conn;
    std::string m_name;
    std::vector<std::optional<std::string>> m_values;
    PGresult* m_result = nullptr;
    int m_rows = 0;
    int m_row = -1;
};

} // namespace

PostgresConnection::PostgresConnection(const std::string& uri, const ConnectionOptions& options)
    : m_options(options) {
    m_conn = PQconnectdb(uri.c_str());
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // libpq's message names the host and the reason, never the password.
        const std::string message = trimmed(PQerrorMessage(m_conn));
        PQfinish(m_conn);
        m_conn = nullptr;
        throw DbError("cannot connect to PostgreSQL: " + message);
    }
    configureSession();
}

void PostgresConnection::configureSession() {
    PQsetClientEncoding(m_conn, "UTF8");
    exec("SET lock_timeout = " + std::to_string(m_options.busyTimeoutMs) +
         "; SET TIME ZONE 'UTC'; SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() {
    m_cache.clear();
    PQfinish(m_conn);
}

void PostgresConnection::reconnectIfLost() {
    if (PQstatus(m_conn) == CONNECTION_OK)
        return;
    // Inside a transaction the work so far is gone with the session: the request fails (and
    // may be tried again) rather than going on outside any transaction.
    if (m_inTransaction)
        throw DbError("lost the PostgreSQL session inside a transaction", true);
    m_cache.clear();
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw DbError("lost the PostgreSQL session: " + trimmed(PQerrorMessage(m_conn)), true);
    configureSession();
}

Statement PostgresConnection::prepare(const std::string& sql) {
    reconnectIfLost();
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        const PostgresSql translated = toPostgres(sql);
        std::string name = "s" + std::to_string(m_nextName++);
        check(PQprepare(m_conn, name.c_str(), translated.text.c_str(), 0, nullptr), m_conn,
              "prepare " + translated.text);
        // A prepared statement's PGresult carries no rows; check() already cleared failures.
        it = m_cache
                 .emplace(sql, std::make_unique<PostgresStatement>(*this, m_conn, std::move(name),
                                                                   translated.parameters))
                 .first;
    }
    return Statement(it->second.get());
}

void PostgresConnection::exec(const std::string& sql) {
    PGresult* result = PQexec(m_conn, sql.c_str());
    check(result, m_conn, "exec");
    const char* changed = PQcmdTuples(result);
    m_changes = 0;
    std::from_chars(changed, changed + std::strlen(changed), m_changes);
    PQclear(result);
}

void PostgresConnection::begin(TransactionKind kind) {
    reconnectIfLost();
    if (kind == TransactionKind::Read) {
        exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        m_inTransaction = true;
        return;
    }
    exec("BEGIN ISOLATION LEVEL READ COMMITTED");
    try {
        exec("SELECT pg_advisory_xact_lock(" + std::to_string(kWriterLock) + ")");
    } catch (const DbError&) {
        PQclear(PQexec(m_conn, "ROLLBACK"));
        throw;
    }
    m_inTransaction = true;
}

void PostgresConnection::commit() {
    m_inTransaction = false;
    PGresult* result = PQexec(m_conn, "COMMIT");
    check(result, m_conn, "commit");
    // COMMIT of a transaction that had failed succeeds as a ROLLBACK: that is not a commit.
    const bool committed = std::strcmp(PQcmdStatus(result), "COMMIT") == 0;
    PQclear(result);
    if (!committed)
        throw DbError("commit: the transaction had failed and was rolled back");
}

void PostgresConnection::rollback() {
    m_inTransaction = false;
    if (PQstatus(m_conn) != CONNECTION_OK)
        return;
    exec("ROLLBACK");
}

void PostgresConnection::lockSetup() {
    // Another instance may be loading the catalogue for a while: wait as long as it takes.
    exec("SET lock_timeout = 0; SELECT pg_advisory_lock(" + std::to_string(kSetupLock) + "); " +
         "SET lock_timeout = " + std::to_string(m_options.busyTimeoutMs));
}

void PostgresConnection::unlockSetup() {
    exec("SELECT pg_advisory_unlock(" + std::to_string(kSetupLock) + ")");
}

} // namespace lumora::db
