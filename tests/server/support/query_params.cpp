/*
 * Builds request parameters from a compact query string; empty pairs vanish, repeated keys are
 * kept, and nothing is percent-decoded.
 */
#include "support/query_params.h"

#include <QStringList>

namespace lumora::test {

httplib::Params queryParams(const QString& query, httplib::Params params) {
    for (const QString& pair : query.split('&', Qt::SkipEmptyParts))
        params.emplace(pair.section('=', 0, 0).toStdString(), pair.section('=', 1).toStdString());
    return params;
}

} // namespace lumora::test
