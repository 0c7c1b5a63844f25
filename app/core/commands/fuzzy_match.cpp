#include "core/commands/fuzzy_match.h"

namespace lumora {

QString foldForMatch(const QString& text) {
    QString folded;
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c.toCaseFolded();
    return folded;
}

int fuzzyScore(const QString& query, const QString& text) {
    const QString needle = foldForMatch(query).remove(u' ');
    if (needle.isEmpty())
        return 0;
    const QString haystack = foldForMatch(text);
    int score = 0;
    qsizetype previous = -2;
    qsizetype at = 0;
    for (const QChar wanted : needle) {
        // The earliest place that starts a word is worth taking over an earlier letter in the
        // middle of one ("sd" in "Se déconnecter" takes the D of the second word).
        qsizetype found = -1;
        for (qsizetype i = at; i < haystack.size(); ++i) {
            if (haystack[i] != wanted)
                continue;
            const bool wordStart = i == 0 || !haystack[i - 1].isLetterOrNumber();
            if (found < 0)
                found = i;
            if (wordStart || i == previous + 1) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return -1;
        score += 1;
        if (found == previous + 1)
            score += 5;
        if (found == 0)
            score += 10;
        else if (!haystack[found - 1].isLetterOrNumber())
            score += 8;
        previous = found;
        at = found + 1;
    }
    return score;
}

} // namespace lumora
