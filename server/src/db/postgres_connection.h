#pragma once

#include "db/database.h"

#include <unordered_map>

struct pg_conn;

namespace lumora::db {

// A libpq session. Statements are translated (sql_dialect.h) and prepared on the server once per
// session; values travel as text.
//
// Transactions keep SQLite's guarantees: a Write transaction first takes one advisory lock, so
// writers from every instance run one at a time and each sees all that was committed before it
// (READ COMMITTED is then enough); a Read transaction is one REPEATABLE READ snapshot.
class PostgresConnection final : public Connection {
public:
    PostgresConnection(const std::string& uri, const ConnectionOptions& options);
    ~PostgresConnection() override;

    Dialect dialect() const override { return Dialect::Postgres; }
    Statement prepare(const std::string& sql) override;
    void exec(const std::string& sql) override;
    int changes() const override { return m_changes; }
    void begin(TransactionKind kind) override;
    void commit() override;
    void rollback() override;
    void lockSetup() override;
    void unlockSetup() override;

    // For the statements: the last one's count of changed rows.
    void setChanges(int changes) { m_changes = changes; }

private:
    // After the server dropped the session (a restart, say), one new attempt with a clean slate.
    void reconnectIfLost();
    void configureSession();

    ConnectionOptions m_options;
    pg_conn* m_conn = nullptr;
    std::unordered_map<std::string, std::unique_ptr<StatementBackend>> m_cache;
    int m_changes = 0;
    int m_nextName = 0;
    bool m_inTransaction = false;
};

} // namespace lumora::db
