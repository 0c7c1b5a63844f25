#pragma once

#include <QString>

namespace lumora::test {

// A keyring service name that no other test of any running process uses, so each test starts
// with an empty secure store: "<prefix>-<pid>-<counter>".
QString freshKeyringService(const QString& prefix);

} // namespace lumora::test
