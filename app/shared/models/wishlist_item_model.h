/*
 * Holds one wishlist entry as a value without setters, which C++ reads through typed accessors and
 * QML through constant properties. The state sits in a single Fields struct, whose tie() list
 * drives both equality and the hash. Optional fields reach QML through the private qml accessors,
 * which turn them into a QVariant.
 */
#pragma once

#include "shared/models/card_model.h"

namespace lumora {

// One wishlist entry: a wanted card with the user's price limit.
class WishlistItemModel {
    Q_GADGET
    QML_VALUE_TYPE(wishlistItemModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(lumora::CardModel card READ card CONSTANT)
    Q_PROPERTY(QVariant maxPriceEur READ qmlMaxPriceEur CONSTANT)
    Q_PROPERTY(QVariant cheapestPriceEur READ qmlCheapestPriceEur CONSTANT)
    Q_PROPERTY(bool priceAlertTriggered READ priceAlertTriggered CONSTANT)
    Q_PROPERTY(QVariant priority READ qmlPriority CONSTANT)
    Q_PROPERTY(QVariant notes READ qmlNotes CONSTANT)
    // The wish is for a foil copy: its alert looks at the foil prices.
    Q_PROPERTY(bool foil READ foil CONSTANT)
    // How many copies are wanted (1 from a backend that does not say).
    Q_PROPERTY(qint64 quantity READ quantity CONSTANT)

public:
    // An aggregate, so fromJson() can fill it by field name; the names used there must follow this
    // declaration order.
    struct Fields {
        qint64 id;
        CardModel card;
        std::optional<double> maxPriceEur = {};
        std::optional<double> cheapestPriceEur = {};
        bool priceAlertTriggered = false;
        // Absent is not zero: an entry may have no priority at all.
        std::optional<qint64> priority = {};
        std::optional<QString> notes = {};
        bool foil = false;
        qint64 quantity = 1;
        // hashFields() stops the build if a field is missing here. The tuple holds references, so
        // it must not outlive this object.
        auto tie() const {
            return std::tie(id, card, maxPriceEur, cheapestPriceEur, priceAlertTriggered, priority,
                            notes, foil, quantity);
        }
        // An absent price differs from a price of 0, since optionals compare presence first.
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    WishlistItemModel() = default;
    explicit WishlistItemModel(Fields fields)
        : m(std::move(fields)) {}

    static WishlistItemModel fromJson(const json::Json& json);
    json::Json toJson() const;

    qint64 id() const { return m.id; }
    const CardModel& card() const { return m.card; }
    const std::optional<double>& maxPriceEur() const { return m.maxPriceEur; }
    const std::optional<double>& cheapestPriceEur() const { return m.cheapestPriceEur; }
    bool priceAlertTriggered() const { return m.priceAlertTriggered; }
    const std::optional<qint64>& priority() const { return m.priority; }
    const std::optional<QString>& notes() const { return m.notes; }
    bool foil() const { return m.foil; }
    qint64 quantity() const { return m.quantity; }
    const Fields& fields() const { return m; }

    friend bool operator==(const WishlistItemModel&, const WishlistItemModel&) = default;

private:
    QVariant qmlMaxPriceEur() const { return json::toVariant(m.maxPriceEur); }
    QVariant qmlCheapestPriceEur() const { return json::toVariant(m.cheapestPriceEur); }
    QVariant qmlPriority() const { return json::toVariant(m.priority); }
    QVariant qmlNotes() const { return json::toVariant(m.notes); }

    // The braces matter: id has no default of its own, and they set it to 0 in a default-made
    // entry.
    Fields m{};
};

size_t qHash(const WishlistItemModel& item, size_t seed = 0) noexcept;

} // namespace lumora

// Stays outside the namespace, since it specialises std::hash, and below the qHash declaration it
// calls.
LUMORA_STD_HASH(WishlistItemModel)
