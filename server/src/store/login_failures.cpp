/*
 * Counts sign-in attempts per account in the login_failures table and locks the account for a
 * growing time from the fifth one on. admit() asks lockedFor() first and, when no lock holds,
 * books the attempt as a failure; succeeded() deletes the row. Times are milliseconds in the table
 * and whole seconds in the return values.
 */
#include "store/login_failures.h"

#include <chrono>

namespace lumora::store {

namespace {

// Wall-clock milliseconds: shared by every instance on the database, unlike a steady clock.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

int LoginFailures::lockedFor(const std::string& account) {
    auto stmt = m_db.prepare("SELECT locked_until FROM login_failures WHERE account = ?");
    if (!stmt.bind(account).step())
        return 0;
    const std::int64_t left = stmt.i64(0) - nowMs();
    // Rounds up, so a lock with 1 ms left reports 1 second and not 0, which admit() would take as
    // unlocked.
    return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

int LoginFailures::admit(const std::string& account) {
    const std::int64_t now = nowMs();
    db::Transaction tx(m_db);
    if (const int wait = lockedFor(account); wait > 0)
        return wait;
    // The fifth failure locks for 30 s, each further one doubles it, up to 15 minutes.
    auto record = m_db.prepare(
        "INSERT INTO login_failures (account, failures, locked_until, last_at) "
        "VALUES (?1, 1, 0, ?2) ON CONFLICT(account) DO UPDATE SET "
        "failures = login_failures.failures + 1, last_at = ?2, locked_until = CASE "
        "WHEN login_failures.failures + 1 < 5 THEN login_failures.locked_until "
        "WHEN login_failures.failures + 1 - 5 >= 5 THEN ?2 + 900000 "
        "ELSE ?2 + 30000 * (1 << CAST(login_failures.failures + 1 - 5 AS INTEGER)) END");
    // The shift is 0 at the fifth failure (30 s) and 4 at the ninth (480 s); the tenth would reach
    // 960 s, so it takes the fixed 900 s.
    record.bindAll(account, now).run();
    auto forget = m_db.prepare(
        "DELETE FROM login_failures WHERE last_at + 3600000 < ?1 AND locked_until < ?1");
    forget.bind(now).run();
    tx.commit();
    return 0;
}

void LoginFailures::succeeded(const std::string& account) {
    auto stmt = m_db.prepare("DELETE FROM login_failures WHERE account = ?");
    stmt.bind(account).run();
}

} // namespace lumora::store
