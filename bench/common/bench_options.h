#pragma once

// Options the benchmarks take on their command line.

#include <QStringList>

#include <algorithm>

namespace bench {

// The number after `option` ("--runs 20"), at least `minimum`; `fallback` without one.
inline int countOption(const QStringList& arguments, const QString& option, int fallback,
                       int minimum = 1) {
    const qsizetype at = arguments.indexOf(option);
    if (at < 0 || at + 1 >= arguments.size())
        return fallback;
    return std::max(minimum, arguments[at + 1].toInt());
}

} // namespace bench
