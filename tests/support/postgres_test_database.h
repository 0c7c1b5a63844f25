#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace lumora::test {

// A database of its own for one test server in the PostgreSQL cluster that LUMORA_TEST_POSTGRES
// names: a libpq URI to a database of that cluster (scripts/test.sh starts a throw-away one), with
// a role allowed to create databases. Statements go through psql. The database is dropped when
// the object goes; whatever used it must be stopped by then.
class PostgresTestDatabase {
public:
    // The cluster's URI, empty when none is named.
    static QString clusterUri();
    // `uri` with its database name replaced by `name` (host, port, user and options kept).
    static QString uriFor(const QString& uri, const QString& name);

    // A copy of the template for `server` started with `arguments` (its catalogue): the schema
    // and the catalogue that server loads into an empty database. The template is made once per
    // cluster, server build and arguments, by the first test that asks for it (the others wait
    // on a file lock), so a new database costs a copy instead of a catalogue load.
    static std::unique_ptr<PostgresTestDatabase>
    fromTemplate(const QString& server, const QStringList& arguments, QString* error);
    // An empty database: its first server creates the schema and loads the catalogue it is given.
    static std::unique_ptr<PostgresTestDatabase> empty(QString* error);

    ~PostgresTestDatabase();
    PostgresTestDatabase(const PostgresTestDatabase&) = delete;
    PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

    QString name() const { return m_name; }
    QString uri() const { return uriFor(clusterUri(), m_name); }

private:
    explicit PostgresTestDatabase(QString name)
        : m_name(std::move(name)) {}
    static std::unique_ptr<PostgresTestDatabase> create(const QString& templateName,
                                                        QString* error);

    QString m_name;
};

} // namespace lumora::test
