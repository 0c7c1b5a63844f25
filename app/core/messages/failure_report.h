#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

namespace lumora {

// Runs one attempt of a user's action (`attempt` makes it) and, when it fails, says so in the
// message bar: "<what> : <why>", with "Réessayer" making a fresh attempt that reports the same
// way. For actions whose success shows through state and whose failure would otherwise go
// unseen (a heart, a deletion).
void attemptReportingFailure(std::function<QCoro::Task<>()> attempt, QString what);

} // namespace lumora
