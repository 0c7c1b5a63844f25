#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QVariantList>

namespace lumora {

// The choices a card filter offers, in display order: the key is what the filter holds and the
// backend receives, the label is only shown. The goal form offers the same tables.
struct FilterOption {
    QString key;
    // A source text, translated in the context "FilterOption" when shown
    // (QT_TRANSLATE_NOOP("FilterOption", "…") where the tables are written).
    const char* label = nullptr;
    QRgb color = 0; // colour options only

    // The label in the language of the moment.
    QString text() const;
};

namespace filter_options {

const QList<FilterOption>& colors();
const QList<FilterOption>& rarities();
const QList<FilterOption>& formats();
const QList<FilterOption>& sorts();
const QList<FilterOption>& directions();

// For QML: [{key, label, color}] (the label translated, color as "#AARRGGBB", colour options
// only).
QVariantList toVariantList(const QList<FilterOption>& options);

} // namespace filter_options

} // namespace lumora
