/*
 * Holds a printing as a read-only value for both C++ and QML. The state lives in one Fields struct
 * that the constructor takes over whole, and there are no setters, so an update replaces the
 * printing. Optional members reach QML through the private qml methods as a plain value or null;
 * members with a natural default, such as the foil count, are exposed directly. The card and
 * printing list roles read their values through the public accessors.
 */
#pragma once

#include "shared/models/allocation_model.h"

namespace lumora {

// One printing of a card in one set, with its prices and the user's ownership.
class PrintingModel {
    // None of the properties has a setter or a notify signal, so QML follows a change only through
    // a new printing value.
    Q_GADGET
    QML_VALUE_TYPE(printingModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString scryfallId READ scryfallId CONSTANT)
    Q_PROPERTY(QString setCode READ setCode CONSTANT)
    Q_PROPERTY(QString setName READ setName CONSTANT)
    Q_PROPERTY(QString rarity READ rarity CONSTANT)
    Q_PROPERTY(QVariant collectorNumber READ qmlCollectorNumber CONSTANT)
    Q_PROPERTY(QVariant imageUri READ qmlImageUri CONSTANT)
    Q_PROPERTY(QVariant priceEur READ qmlPriceEur CONSTANT)
    Q_PROPERTY(QVariant priceEurFoil READ qmlPriceEurFoil CONSTANT)
    Q_PROPERTY(bool owned READ owned CONSTANT)
    Q_PROPERTY(QVariant quantity READ qmlQuantity CONSTANT)
    Q_PROPERTY(QVariantList allocations READ qmlAllocations CONSTANT)
    Q_PROPERTY(qint64 foilQuantity READ foilQuantity CONSTANT)
    Q_PROPERTY(QStringList conditions READ conditions CONSTANT)

public:
    // Declaration order matters to callers that fill the struct by member name, as fromJson does:
    // the names must appear in this order.
    struct Fields {
        qint64 id;
        QString scryfallId;
        QString setCode;
        QString setName;
        QString rarity;
        std::optional<QString> collectorNumber = {};
        std::optional<QString> imageUri = {};
        // The price the list roles show. The foil price is a separate member and does not stand in
        // when this one is absent.
        std::optional<double> priceEur = {};
        std::optional<double> priceEurFoil = {};
        // Stored as sent, not derived from quantity: a printing can be owned while its quantity is
        // absent.
        bool owned = false;
        // Absent is not zero: the backend may simply not report it.
        std::optional<qint64> quantity = {};
        QList<AllocationModel> allocations = {};
        // Of the owned copies: those foil or etched, and their conditions from the best (both
        // left out by older servers, which is none and no condition said).
        qint64 foilQuantity = 0;
        // Holds condition codes such as near_mint, not display names; copy_details turns them into
        // marks and names.
        QStringList conditions = {};
        // The tuple holds references into this object and must not outlive it. A member left out
        // here would be ignored by the comparison.
        auto tie() const {
            return std::tie(id, scryfallId, setCode, setName, rarity, collectorNumber, imageUri,
                            priceEur, priceEurFoil, owned, quantity, allocations, foilQuantity,
                            conditions);
        }
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    PrintingModel() = default;
    explicit PrintingModel(Fields fields)
        : m(std::move(fields)) {}

    static PrintingModel fromJson(const json::Json& json);
    json::Json toJson() const;

    qint64 id() const { return m.id; }
    const QString& scryfallId() const { return m.scryfallId; }
    const QString& setCode() const { return m.setCode; }
    const QString& setName() const { return m.setName; }
    const QString& rarity() const { return m.rarity; }
    const std::optional<QString>& collectorNumber() const { return m.collectorNumber; }
    const std::optional<QString>& imageUri() const { return m.imageUri; }
    const std::optional<double>& priceEur() const { return m.priceEur; }
    const std::optional<double>& priceEurFoil() const { return m.priceEurFoil; }
    bool owned() const { return m.owned; }
    // Callers choose what an absent count means; the card list's total takes it as 0.
    const std::optional<qint64>& quantity() const { return m.quantity; }
    const QList<AllocationModel>& allocations() const { return m.allocations; }
    qint64 foilQuantity() const { return m.foilQuantity; }
    const QStringList& conditions() const { return m.conditions; }
    const Fields& fields() const { return m; }

    friend bool operator==(const PrintingModel&, const PrintingModel&) = default;

private:
    QVariant qmlCollectorNumber() const { return json::toVariant(m.collectorNumber); }
    QVariant qmlImageUri() const { return json::toVariant(m.imageUri); }
    QVariant qmlPriceEur() const { return json::toVariant(m.priceEur); }
    QVariant qmlPriceEurFoil() const { return json::toVariant(m.priceEurFoil); }
    QVariant qmlQuantity() const { return json::toVariant(m.quantity); }
    // Converts element by element, so QML gets a list of allocations rather than one opaque value.
    // With no allocations it is an empty list, not null.
    QVariantList qmlAllocations() const { return json::toVariantList(m.allocations); }

    // Value-initialised so that id, which has no default of its own, is 0 in a default-built
    // printing.
    Fields m{};
};

// Equal printings must hash alike, so the hash may depend only on what operator== compares.
size_t qHash(const PrintingModel& printing, size_t seed = 0) noexcept;

} // namespace lumora

LUMORA_STD_HASH(PrintingModel)
