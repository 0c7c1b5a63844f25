#pragma once

#include "search_latency.h"

#include <QString>
#include <QUrl>

namespace bench {

// The two measuring processes. Each prints its figures as "key value" lines and returns the
// process exit status.

// The real app's search page against the server at `apiUrl`: search latency, then the grid
// filled by scrolling (resident memory on the way) and scrolled through from the top. Writes
// what the floor scene needs (the grid's place, cells, picture size and addresses) to
// `floorFile`.
int runSearchPage(const QUrl& apiUrl, Vocabulary vocabulary, const QString& floorFile);

// A bare GridView of plain Images shaped as `floorFile` describes, scrolled the same way.
int runFloor(const QString& floorFile);

} // namespace bench
