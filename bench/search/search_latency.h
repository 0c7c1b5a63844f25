#pragma once

#include <QUrl>

#include <optional>

namespace lumora {
class SearchViewModel;
}

namespace bench {

struct RunningApp;

// Which words the searches use: the demo catalogue's card names, or the synthetic one's.
enum class Vocabulary { Demo, Synthetic };

// Twenty searches on the page shown: from the text reaching the filter to the first frame drawn
// from the answer, and the same request's server round trip, decoding and token read measured
// apart. Prints the "search.*" lines; returns how many cards the catalogue holds, nothing when a
// search did not show its answer.
std::optional<int> measureSearches(RunningApp& app, lumora::SearchViewModel* vm, const QUrl& apiUrl,
                                   Vocabulary vocabulary);

} // namespace bench
