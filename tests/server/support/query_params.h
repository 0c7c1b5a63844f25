#pragma once

#include <QString>
#include <httplib.h>

namespace lumora::test {

// Turns "key=value&key=value" (as written in the data tables) into request parameters, added to
// `params`; a value keeps any '=' it holds.
httplib::Params queryParams(const QString& query, httplib::Params params = {});

} // namespace lumora::test
