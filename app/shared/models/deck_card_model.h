#pragma once

#include "shared/models/card_model.h"

namespace lumora {

// One entry of a deck: a card, how many copies and where they sit. `board` is main, sideboard,
// commander or maybe (cards being considered, outside the deck); an older backend that sends only
// the two flags gets the board they mean.
class DeckCardModel {
    Q_GADGET
    QML_VALUE_TYPE(deckCardModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(lumora::CardModel card READ card CONSTANT)
    Q_PROPERTY(qint64 quantity READ quantity CONSTANT)
    Q_PROPERTY(bool isSideboard READ isSideboard CONSTANT)
    Q_PROPERTY(bool isCommander READ isCommander CONSTANT)
    Q_PROPERTY(QString board READ board CONSTANT)
    Q_PROPERTY(QVariant printingId READ qmlPrintingId CONSTANT)

public:
    struct Fields {
        qint64 id;
        CardModel card;
        qint64 quantity;
        bool isSideboard;
        bool isCommander;
        QString board = {};
        std::optional<qint64> printingId = {};
        auto tie() const {
            return std::tie(id, card, quantity, isSideboard, isCommander, board, printingId);
        }
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    DeckCardModel() = default;
    explicit DeckCardModel(Fields fields)
        : m(std::move(fields)) {}

    static DeckCardModel fromJson(const json::Json& json);
    json::Json toJson() const;

    qint64 id() const { return m.id; }
    const CardModel& card() const { return m.card; }
    qint64 quantity() const { return m.quantity; }
    bool isSideboard() const { return m.isSideboard; }
    bool isCommander() const { return m.isCommander; }
    const QString& board() const { return m.board; }
    const std::optional<qint64>& printingId() const { return m.printingId; }
    const Fields& fields() const { return m; }

    friend bool operator==(const DeckCardModel&, const DeckCardModel&) = default;

private:
    QVariant qmlPrintingId() const { return json::toVariant(m.printingId); }

    // The braces give a default-made entry zero numbers and false flags; the card starts blank
    // through its own defaults.
    Fields m{};
};

size_t qHash(const DeckCardModel& entry, size_t seed = 0) noexcept;

} // namespace lumora

LUMORA_STD_HASH(DeckCardModel)
