#include "features/decks/data/deck_layout.h"

#include <QCoreApplication>

namespace lumora {

namespace {

QStringList names(const json::Json& answer, const char* key) {
    QStringList list;
    const auto it = answer.find(key);
    if (it == answer.end() || !it->is_array())
        return list;
    for (const json::Json& name : *it)
        list.append(name.is_string() ? QString::fromStdString(name.get<std::string>())
                                     : QString::fromStdString(name.dump()));
    return list;
}

// The first three names, and "…" when there are more.
QString firstNames(const QString& label, const QStringList& list) {
    if (list.isEmpty())
        return {};
    QString line = label + list.mid(0, 3).join(QStringLiteral(", "));
    if (list.size() > 3)
        line += QStringLiteral("…");
    return line;
}

} // namespace

DeckSections DeckSections::of(const DeckModel& deck) {
    DeckSections sections;
    for (const DeckCardModel& entry : deck.cards().value_or(QList<DeckCardModel>())) {
        if (entry.isCommander())
            sections.commander.append(entry);
        if (entry.isSideboard())
            sections.sideboard.append(entry);
        if (!entry.isCommander() && !entry.isSideboard())
            sections.mainDeck.append(entry);
    }
    return sections;
}

DeckValidation DeckValidation::fromJson(const json::Json& answer) {
    DeckValidation validation;
    const auto valid = answer.find("valid");
    validation.valid = valid != answer.end() && valid->is_boolean() && valid->get<bool>();
    validation.illegalCards = names(answer, "illegal_cards");
    validation.missingFromCollection = names(answer, "missing_from_collection");
    return validation;
}

QString DeckValidation::summary() const {
    QStringList parts;
    if (!valid)
        parts.append(QCoreApplication::translate("DeckValidation", "%n carte(s) illégale(s)",
                                                 nullptr, int(illegalCards.size())));
    if (!missingFromCollection.isEmpty())
        parts.append(QCoreApplication::translate("DeckValidation", "%n manquante(s) en collection",
                                                 nullptr, int(missingFromCollection.size())));
    return parts.join(QStringLiteral(" · "));
}

QString DeckValidation::illegalLine() const {
    return firstNames(QCoreApplication::translate("DeckValidation", "Illégales : "), illegalCards);
}

QString DeckValidation::missingLine() const {
    return firstNames(QCoreApplication::translate("DeckValidation", "Manquantes : "),
                      missingFromCollection);
}

} // namespace lumora
