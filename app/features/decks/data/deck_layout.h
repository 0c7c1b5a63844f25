#pragma once

#include "shared/models/deck_model.h"

#include <QStringList>

namespace lumora {

// A deck's entries by section, each in the deck's order. An entry that is both commander and
// sideboard is listed under both.
struct DeckSections {
    QList<DeckCardModel> commander;
    QList<DeckCardModel> mainDeck;
    QList<DeckCardModel> sideboard;

    static DeckSections of(const DeckModel& deck);
};

// The backend's verdict on a deck, read leniently: `valid` is true only when it says true, a
// missing or null list is empty.
struct DeckValidation {
    bool valid = false;
    QStringList illegalCards;
    QStringList missingFromCollection;

    static DeckValidation fromJson(const json::Json& answer);

    // Legal and every card in the collection: the green banner.
    bool complete() const { return valid && missingFromCollection.isEmpty(); }
    // "2 carte(s) illégale(s) · 1 manquante(s) en collection", the parts that apply.
    QString summary() const;
    // "Illégales : a, b, c…" and "Manquantes : …"; empty when there is nothing to name.
    QString illegalLine() const;
    QString missingLine() const;
};

} // namespace lumora
