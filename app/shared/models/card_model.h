#pragma once

#include "shared/models/printing_model.h"

namespace lumora {

// One card of the game, with the printings the backend sent along.
class CardModel {
    Q_GADGET
    QML_VALUE_TYPE(cardModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QVariant manaCost READ qmlManaCost CONSTANT)
    Q_PROPERTY(double cmc READ cmc CONSTANT)
    Q_PROPERTY(QStringList colors READ colors CONSTANT)
    Q_PROPERTY(QStringList colorIdentity READ colorIdentity CONSTANT)
    Q_PROPERTY(QString typeLine READ typeLine CONSTANT)
    Q_PROPERTY(QVariant oracleText READ qmlOracleText CONSTANT)
    Q_PROPERTY(QVariant power READ qmlPower CONSTANT)
    Q_PROPERTY(QVariant toughness READ qmlToughness CONSTANT)
    Q_PROPERTY(bool owned READ owned CONSTANT)
    Q_PROPERTY(QVariantList printings READ qmlPrintings CONSTANT)

public:
    struct Fields {
        qint64 id;
        QString name;
        std::optional<QString> manaCost = {};
        // Read as a real, so a JSON 3 and a JSON 3.0 both arrive as 3.0.
        double cmc;
        QStringList colors;
        QStringList colorIdentity;
        QString typeLine;
        std::optional<QString> oracleText = {};
        // Power and toughness are texts: "*" and "1+*" are real values.
        std::optional<QString> power = {};
        std::optional<QString> toughness = {};
        bool owned = false;
        // Empty both when the backend sent an empty list and when it sent none; the two cannot be
        // told apart here.
        QList<PrintingModel> printings = {};
        // Holds references, not copies, so the result must not outlive this struct. A field left
        // out of the list would be ignored by equality.
        auto tie() const {
            return std::tie(id, name, manaCost, cmc, colors, colorIdentity, typeLine, oracleText,
                            power, toughness, owned, printings);
        }
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    CardModel() = default;
    explicit CardModel(Fields fields)
        : m(std::move(fields)) {}

    static CardModel fromJson(const json::Json& json);
    json::Json toJson() const;

    qint64 id() const { return m.id; }
    const QString& name() const { return m.name; }
    const std::optional<QString>& manaCost() const { return m.manaCost; }
    double cmc() const { return m.cmc; }
    const QStringList& colors() const { return m.colors; }
    const QStringList& colorIdentity() const { return m.colorIdentity; }
    const QString& typeLine() const { return m.typeLine; }
    const std::optional<QString>& oracleText() const { return m.oracleText; }
    const std::optional<QString>& power() const { return m.power; }
    const std::optional<QString>& toughness() const { return m.toughness; }
    bool owned() const { return m.owned; }
    const QList<PrintingModel>& printings() const { return m.printings; }
    const Fields& fields() const { return m; }
    // The image source (for a QML Image) of the first printing's picture; empty without one.
    QString pictureSource() const;

    // The defaulted comparison compares `m` and so ends in Fields::tie, printings included.
    friend bool operator==(const CardModel&, const CardModel&) = default;

private:
    QVariant qmlManaCost() const { return json::toVariant(m.manaCost); }
    QVariant qmlOracleText() const { return json::toVariant(m.oracleText); }
    QVariant qmlPower() const { return json::toVariant(m.power); }
    QVariant qmlToughness() const { return json::toVariant(m.toughness); }
    // Builds a new list with a copy of each printing on each read, so a QML loop does better to
    // read the property once and keep the result.
    QVariantList qmlPrintings() const { return json::toVariantList(m.printings); }

    // The braces set id and cmc, which have no initialisers, to 0 in a default-made card.
    Fields m{};
};

size_t qHash(const CardModel& card, size_t seed = 0) noexcept;

} // namespace lumora

LUMORA_STD_HASH(CardModel)
