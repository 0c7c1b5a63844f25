#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

namespace lumora {

// A picked file's text and how it was read. Card lists come from many tools: UTF-8 with or
// without a byte-order mark, UTF-16 from some spreadsheet exports, and Windows-1252 from older
// ones, whose accented letters would be lost if read as UTF-8.
struct DecodedText {
    QString text;
    QString encoding; // "UTF-8", "UTF-16LE", "UTF-16BE" or "Windows-1252"
};

// A UTF-8 or UTF-16 byte-order mark decides; otherwise valid UTF-8 is UTF-8, and anything else
// is Windows-1252 (which reads every byte).
DecodedText decodeImportBytes(const QByteArray& bytes);

// One line the backend did not import, and why.
struct SkippedLine {
    QString raw;
    QString reason;
    bool operator==(const SkippedLine&) const = default;
};

// The backend's answer to an import. A missing or null count is 0, missing or null skipped
// lines are none; other keys are ignored.
struct ImportSummary {
    qint64 imported = 0;
    QList<SkippedLine> skipped;

    static ImportSummary fromAnswer(const nlohmann::ordered_json& answer);
    // "12 exemplaire(s) importé(s)", with ", 3 ligne(s) ignorée(s)" when lines were skipped.
    QString message() const;
};

} // namespace lumora
