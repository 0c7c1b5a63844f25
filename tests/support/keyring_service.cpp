/*
 * Makes keyring service names distinct within a process by a counter and between running processes
 * by pid.
 */
#include "support/keyring_service.h"

#include <QCoreApplication>

namespace lumora::test {

QString freshKeyringService(const QString& prefix) {
    static int counter = 0;
    return QStringLiteral("%1-%2-%3")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

} // namespace lumora::test
