#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace lumora {

// A printing as the import preview shows it.
struct PreviewPrinting {
    qint64 id = 0;
    qint64 cardId = 0;
    QString name;
    QString setCode;
    QString setName;
    QString collectorNumber;
    QString imageUrl;
    bool digital = false;
};

enum class PreviewStatus : quint8 { Matched, Ambiguous, Skipped };

// One entry of the preview: a line of the file (with the lines merged into it), what it adds,
// and the printing it found or why it adds nothing.
struct PreviewLine {
    int line = 0; // in the file, from 1; 0 for a fault of the whole file
    PreviewStatus status = PreviewStatus::Skipped;
    bool newestPrinting = false; // no set named: the card's newest paper printing was taken
    QString raw;
    QString reason;
    qint64 quantity = 0;
    QString finish; // nonfoil, foil, etched; empty for a line the reader could not read
    QString condition;
    QString language;
    std::optional<double> purchasePrice;
    QString purchaseCurrency;
    qint64 printingId = 0;    // 0 when skipped
    QList<qint64> candidates; // the printings an inexact line could mean, the found one first
    QList<int> mergedLines;   // every line of the file this entry stands for
};

// What an import would do, as the server's dry run answers it. The printings are kept once each
// (a 100,000-line file names far fewer), the lines refer to them by id.
struct ImportPreview {
    QList<PreviewLine> lines;
    QHash<qint64, PreviewPrinting> printings;
    qint64 matched = 0;
    qint64 ambiguous = 0;
    qint64 skipped = 0;
    qint64 copies = 0;

    const PreviewPrinting* printing(qint64 id) const {
        const auto it = printings.constFind(id);
        return it == printings.cend() ? nullptr : &*it;
    }
};

// Reads the answer in one pass, without building the JSON document first: a preview of a large
// file is tens of megabytes, and is read away from the interface's thread. Throws DecodeError
// for an answer that is not JSON or not a preview (a line without its number or status, a
// matched line without a known printing, a value of the wrong type).
ImportPreview parseImportPreview(const QByteArray& answer);

} // namespace lumora
