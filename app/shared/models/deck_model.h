/*
 * Holds a deck as a read-only value for both C++ and QML. The data sits in one Fields struct,
 * filled by fromJson or by a caller and handed over whole to the constructor; there are no
 * setters, so a change means building a new deck. C++ reads optionals through the typed accessors,
 * while the QML properties go through the private qml methods, which turn an absent value into
 * null. Equality and hashing both start from the same Fields.
 */
#pragma once

#include "shared/models/deck_card_model.h"

namespace lumora {

// A deck. Its entry list may be left out by the backend; that is kept apart from a deck whose
// list is empty, so a screen can tell "not sent" from "no cards". The list of decks sums each
// one up instead (colour identity, the format's verdict, the copies the collection lacks, the
// value); a single deck leaves those out.
class DeckModel {
    // The properties are CONSTANT and have no notify signal: a binding sees a change only when the
    // whole deck value is replaced.
    Q_GADGET
    QML_VALUE_TYPE(deckModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString format READ format CONSTANT)
    Q_PROPERTY(QVariant description READ qmlDescription CONSTANT)
    Q_PROPERTY(bool isPublic READ isPublic CONSTANT)
    Q_PROPERTY(QVariant commander READ qmlCommander CONSTANT)
    Q_PROPERTY(QVariant cards READ qmlCards CONSTANT)
    Q_PROPERTY(QVariant cardCount READ qmlCardCount CONSTANT)
    Q_PROPERTY(QVariant colorIdentity READ qmlColorIdentity CONSTANT)
    Q_PROPERTY(QVariant valid READ qmlValid CONSTANT)
    Q_PROPERTY(QVariant missingCopies READ qmlMissingCopies CONSTANT)
    Q_PROPERTY(QVariant valueEur READ qmlValueEur CONSTANT)
    Q_PROPERTY(QVariant publicUrl READ qmlPublicUrl CONSTANT)

public:
    // An aggregate, so it can be filled by member name. Members with a default may be left out by
    // the caller; id, name and format are the ones fromJson requires.
    struct Fields {
        qint64 id;
        QString name;
        QString format;
        std::optional<QString> description = {};
        bool isPublic = false;
        std::optional<CardModel> commander = {};
        std::optional<QList<DeckCardModel>> cards = {};
        std::optional<qint64> cardCount = {};
        // Letters of WUBRG; empty for a colourless deck.
        std::optional<QString> colorIdentity = {};
        // Three states: absent means no verdict was sent, which is not the same as false.
        std::optional<bool> valid = {};
        std::optional<qint64> missingCopies = {};
        std::optional<double> valueEur = {};
        std::optional<QString> publicUrl = {};
        // Returns references into this object, so the tuple must not outlive it. A new member has
        // to be added here too, or decks that differ only in it compare equal.
        auto tie() const {
            return std::tie(id, name, format, description, isPublic, commander, cards, cardCount,
                            colorIdentity, valid, missingCopies, valueEur, publicUrl);
        }
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    DeckModel() = default;
    explicit DeckModel(Fields fields)
        : m(std::move(fields)) {}

    static DeckModel fromJson(const json::Json& json);
    json::Json toJson() const;

    // The accessors that return references point into this deck and are valid only as long as it
    // lives.
    qint64 id() const { return m.id; }
    const QString& name() const { return m.name; }
    const QString& format() const { return m.format; }
    const std::optional<QString>& description() const { return m.description; }
    bool isPublic() const { return m.isPublic; }
    const std::optional<CardModel>& commander() const { return m.commander; }
    const std::optional<QList<DeckCardModel>>& cards() const { return m.cards; }
    const std::optional<qint64>& cardCount() const { return m.cardCount; }
    const std::optional<QString>& colorIdentity() const { return m.colorIdentity; }
    const std::optional<bool>& valid() const { return m.valid; }
    const std::optional<qint64>& missingCopies() const { return m.missingCopies; }
    const std::optional<double>& valueEur() const { return m.valueEur; }
    const std::optional<QString>& publicUrl() const { return m.publicUrl; }
    const Fields& fields() const { return m; }

    friend bool operator==(const DeckModel&, const DeckModel&) = default;

private:
    QVariant qmlDescription() const { return json::toVariant(m.description); }
    QVariant qmlCommander() const { return json::toVariant(m.commander); }
    // Builds a QVariantList so that each entry reaches QML as its own value. An absent list gives
    // null and an empty one gives [].
    QVariant qmlCards() const {
        return m.cards ? QVariant(json::toVariantList(*m.cards)) : QVariant::fromValue(nullptr);
    }
    QVariant qmlCardCount() const { return json::toVariant(m.cardCount); }
    QVariant qmlColorIdentity() const { return json::toVariant(m.colorIdentity); }
    QVariant qmlValid() const { return json::toVariant(m.valid); }
    QVariant qmlMissingCopies() const { return json::toVariant(m.missingCopies); }
    QVariant qmlValueEur() const { return json::toVariant(m.valueEur); }
    QVariant qmlPublicUrl() const { return json::toVariant(m.publicUrl); }

    // The braces matter: id has no default of its own, and they make it 0 in a default-built deck.
    Fields m{};
};

// Kept in the same namespace as DeckModel so that QHash and QSet find it by argument-dependent
// lookup.
size_t qHash(const DeckModel& deck, size_t seed = 0) noexcept;

} // namespace lumora

LUMORA_STD_HASH(DeckModel)
