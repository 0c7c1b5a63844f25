#pragma once

#include <QString>

namespace lumora {

// Folds a text for matching: decomposed (NFD), combining marks dropped, case folded, so that
// "Déconnecter" and "deconnecter" are the same letters.
QString foldForMatch(const QString& text);

// How well `query` matches `text` as a subsequence of its letters, both folded: -1 when it does
// not; otherwise higher for letters that follow each other, start words or start the text. An
// empty query matches everything with 0.
int fuzzyScore(const QString& query, const QString& text);

} // namespace lumora
