/*
 * Derives what is shown of a deck from its record and from JSON answers: sections by board, list
 * rows, statistics and validation texts. Functions that take a deck go through its cards and treat
 * a missing card list as an empty one. Functions that take JSON check a value's type before
 * reading it, so a malformed part is dropped or replaced by a default while the rest is kept. The
 * results are plain values; only the role table, the constant lists and the pattern are static.
 */
#include "features/decks/data/deck_layout.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace lumora {

namespace {

QStringList names(const json::Json& answer, const char* key) {
    QStringList list;
    const auto it = answer.find(key);
    if (it == answer.end() || !it->is_array())
        return list;
    // A value that is not a string is kept as its JSON text, so 42 becomes "42" and the list's
    // size still counts it.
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

// An unrecognised board, like the main one, falls into `mainDeck`, so no entry is lost, and the
// deck's order is kept within each section.
DeckSections DeckSections::of(const DeckModel& deck) {
    DeckSections sections;
    for (const DeckCardModel& entry : deck.cards().value_or(QList<DeckCardModel>())) {
        if (entry.board() == u"commander")
            sections.commander.append(entry);
        else if (entry.board() == u"sideboard")
            sections.sideboard.append(entry);
        else if (entry.board() == u"maybe")
            sections.maybe.append(entry);
        else
            sections.mainDeck.append(entry);
    }
    return sections;
}

qint64 DeckSections::copies(const QList<DeckCardModel>& entries) {
    qint64 total = 0;
    for (const DeckCardModel& entry : entries)
        total += entry.quantity();
    return total;
}

QHash<qint64, EntryAvailability> availabilityByEntry(const json::Json& answer) {
    QHash<qint64, EntryAvailability> byEntry;
    const auto entries = answer.find("entries");
    if (entries == answer.end() || !entries->is_array())
        return byEntry;
    for (const json::Json& entry : *entries) {
        // `value()` throws on anything but an object, hence the order of the two tests. An entry
        // without an integer id has no key to be stored under.
        if (!entry.is_object() || !entry.value("id", json::Json()).is_number_integer())
            continue;
        const auto count = [&entry](const char* key) {
            const auto it = entry.find(key);
            return it != entry.end() && it->is_number_integer() ? it->get<qint64>() : 0;
        };
        byEntry.insert(entry["id"].get<qint64>(), {count("owned"), count("missing")});
    }
    return byEntry;
}

const QList<ListRole<DeckEntryRow>>& ListRoles<DeckEntryRow>::fields() {
    using Row = DeckEntryRow;
    static const QList<ListRole<Row>> roles = {
        {"cardId", [](const Row& row) { return QVariant(row.entry.card().id()); }},
        {"name", [](const Row& row) { return QVariant(row.entry.card().name()); }},
        {"typeLine", [](const Row& row) { return QVariant(row.entry.card().typeLine()); }},
        {"pictureSource",
         [](const Row& row) { return QVariant(row.entry.card().pictureSource()); }},
        {"quantity", [](const Row& row) { return QVariant(row.entry.quantity()); }},
        {"board", [](const Row& row) { return QVariant(row.entry.board()); }},
        // "2 / 4": the copies owned over those the entry needs; empty until known.
        {"ownedText",
         [](const Row& row) {
             return row.availability ? QVariant(QStringLiteral("%1 / %2")
                                                    .arg(row.availability->owned)
                                                    .arg(row.entry.quantity()))
                                     : QVariant(QString());
         }},
        {"lacking",
         [](const Row& row) {
             return QVariant(row.availability.has_value() && row.availability->missing > 0);
         }},
        // The preferred printing's set and number ("MH2 #12"), empty when none is preferred.
        {"printingText",
         [](const Row& row) {
             // The entry holds just an id, so the printing is looked up among the card's own; an
             // id not found there gives an empty text, as does having none.
             if (!row.entry.printingId())
                 return QVariant(QString());
             for (const PrintingModel& printing : row.entry.card().printings()) {
                 if (printing.id() == *row.entry.printingId()) {
                     const QString number = printing.collectorNumber().value_or(QString());
                     return QVariant(number.isEmpty() ? printing.setCode().toUpper()
                                                      : QStringLiteral("%1 #%2").arg(
                                                            printing.setCode().toUpper(), number));
                 }
             }
             return QVariant(QString());
         }},
    };
    return roles;
}

// The order is a contract: position i here is position i in `DeckStats::types`. The words are
// matched against type lines, so they stay untranslated.
const QStringList& DeckStats::typeNames() {
    static const QStringList names{QStringLiteral("Creature"),    QStringLiteral("Instant"),
                                   QStringLiteral("Sorcery"),     QStringLiteral("Artifact"),
                                   QStringLiteral("Enchantment"), QStringLiteral("Planeswalker"),
                                   QStringLiteral("Battle"),      QStringLiteral("Land")};
    return names;
}

// Four copies of a colourless "Artifact Creature" of cost 2 add 4 to `curve[2]`, to `colours[5]`
// and to both the Creature and Artifact totals. Types and colours can therefore sum to more than
// the number of cards. The sideboard and maybe boards count for nothing.
DeckStats DeckStats::of(const DeckModel& deck) {
    DeckStats stats;
    stats.types = QList<qint64>(typeNames().size(), 0);
    static const QString letters = QStringLiteral("WUBRG");
    for (const DeckCardModel& entry : deck.cards().value_or(QList<DeckCardModel>())) {
        if (entry.board() != u"main" && entry.board() != u"commander")
            continue;
        const CardModel& card = entry.card();
        const qint64 copies = entry.quantity();
        // The front face's types: "Creature — Elf // Land" is a creature.
        const QString front = card.typeLine().section(QStringLiteral("//"), 0, 0);
        // Cut at the em dash so that subtypes are not searched for type names.
        const QString kinds = front.section(QChar(0x2014), 0, 0);
        const bool land = kinds.contains(QLatin1String("Land"));
        // Lands stay out of the curve. The cost loses its fraction and is held to 0..7, so 9 goes
        // to the last slot.
        if (!land)
            stats.curve[qBound(0, int(card.cmc()), 7)] += copies;
        bool coloured = false;
        for (const QString& colour : card.colors()) {
            const qsizetype at = letters.indexOf(colour);
            if (at >= 0) {
                // Slots 0 to 4 follow the letters of WUBRG; a two-coloured card counts fully in
                // both, and a coloured land counts here too.
                stats.colours[at] += copies;
                coloured = true;
            }
        }
        if (!coloured && !land)
            stats.colours[5] += copies;
        for (qsizetype i = 0; i < typeNames().size(); ++i) {
            if (kinds.contains(typeNames().at(i)))
                stats.types[i] += copies;
        }
    }
    return stats;
}

// "4x Forest" and "4 Forest" both give 4 and "Forest". A space must follow the number or its x, so
// "4xForest" is taken whole as a name, with the count a new `CardsToAdd` starts with.
std::optional<CardsToAdd> CardsToAdd::parse(const QString& text) {
    static const QRegularExpression counted(QStringLiteral(R"(^(\d+)\s*[xX×]?\s+(.+)$)"));
    const QString trimmed = text.simplified();
    CardsToAdd wanted;
    const QRegularExpressionMatch match = counted.match(trimmed);
    if (match.hasMatch()) {
        bool ok = false;
        wanted.count = match.captured(1).toLongLong(&ok);
        // `ok` is false when the digits overflow 64 bits. A number outside 1..250 rejects the text
        // rather than becoming part of the name.
        if (!ok || wanted.count < 1 || wanted.count > 250)
            return std::nullopt;
        wanted.name = match.captured(2).trimmed();
    } else {
        wanted.name = trimmed;
    }
    if (wanted.name.isEmpty())
        return std::nullopt;
    return wanted;
}

// Card and board must both match, and the first such entry wins. An absent card is described by a
// quantity of 0 instead of an error.
EntryState EntryState::in(const DeckModel& deck, qint64 cardId, const QString& board) {
    for (const DeckCardModel& entry : deck.cards().value_or(QList<DeckCardModel>())) {
        if (entry.card().id() == cardId && entry.board() == board)
            return {cardId, board, entry.quantity(), entry.printingId()};
    }
    return {cardId, board, 0, std::nullopt};
}

DeckValidation DeckValidation::fromJson(const json::Json& answer) {
    DeckValidation validation;
    const auto valid = answer.find("valid");
    // An absent or non-boolean `valid` counts as invalid.
    validation.valid = valid != answer.end() && valid->is_boolean() && valid->get<bool>();
    validation.illegalCards = names(answer, "illegal_cards");
    validation.missingFromCollection = names(answer, "missing_from_collection");
    const auto problems = answer.find("problems");
    if (problems != answer.end() && problems->is_array()) {
        for (const json::Json& problem : *problems) {
            if (problem.is_object() && problem.value("message", json::Json()).is_string())
                validation.problems.append(
                    QString::fromStdString(problem["message"].get<std::string>()));
        }
    }
    return validation;
}

// Illegal cards take precedence: with two of them and three broken rules, just the two cards are
// counted. Missing cards are added for a valid deck too, and a valid deck with none missing gives
// an empty text.
QString DeckValidation::summary() const {
    QStringList parts;
    // A deck broken by its size or its commander alone names no card: its rules are counted.
    if (!valid && illegalCards.isEmpty() && !problems.isEmpty())
        parts.append(QCoreApplication::translate("DeckValidation",
                                                 "%n règle(s) du format non respectée(s)", nullptr,
                                                 int(problems.size())));
    else if (!valid)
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
