#pragma once

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>

namespace lumora {

// Runs `task` to its end for a caller that deliberately does not show its failure (a tap whose
// outcome shows through state anyway): the failure is logged at warning level under `category`
// instead of escaping an unawaited task.
QCoro::Task<> ignoringFailure(QCoro::Task<> task, const QLoggingCategory& category,
                              const char* what);
// The same, with the logged line being `linePrefix` followed by the failure's text.
QCoro::Task<> ignoringFailureAs(QCoro::Task<> task, const QLoggingCategory& category,
                                QString linePrefix);

} // namespace lumora
