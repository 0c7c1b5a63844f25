/*
 * Opens a fresh connection for one SQL statement, and builds the connection URI of a sibling
 * database.
 */
#include "postgres_admin.h"

#include <libpq-fe.h>
#include <stdexcept>

namespace bench {

void executeSql(const std::string& uri, const std::string& sql) {
    PGconn* conn = PQconnectdb(uri.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // Copied first: PQfinish frees the buffer PQerrorMessage points to.
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot connect to PostgreSQL: " + message);
    }
    PGresult* result = PQexec(conn, sql.c_str());
    // A statement that returns rows reports PGRES_TUPLES_OK, so it throws here.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string message = PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error(sql + ": " + message);
}

std::string withDatabase(const std::string& uri, const std::string& name) {
    const std::size_t authority = uri.find("://") + 3;
    const std::size_t slash = uri.find('/', authority);
    const std::size_t query = uri.find('?', authority);
    const std::string head = uri.substr(0, slash == std::string::npos ? query : slash);
    const std::string tail = query == std::string::npos ? "" : uri.substr(query);
    return head + "/" + name + tail;
}

} // namespace bench
