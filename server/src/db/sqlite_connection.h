#pragma once

#include "db/database.h"

#include <unordered_map>

struct sqlite3;

namespace lumora::db {

// A connection to an SQLite file in WAL mode: readers run beside the one writer.
class SqliteConnection final : public Connection {
public:
    SqliteConnection(const std::string& path, const ConnectionOptions& options);
    ~SqliteConnection() override;

    Dialect dialect() const override { return Dialect::Sqlite; }
    Statement prepare(const std::string& sql) override;
    void exec(const std::string& sql) override;
    int changes() const override;
    // Writers start IMMEDIATE so two writers queue on the busy timeout instead of failing when
    // one upgrades its read lock.
    void begin(TransactionKind kind) override;
    void commit() override;
    void rollback() override;

private:
    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<StatementBackend>> m_cache;
};

} // namespace lumora::db
