#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace lumora {

// What a card list shows: a name search, colours, rarity, price bounds, legal format, sort and
// sub-collection. Immutable: every edit makes a new object through copyWith, and the lists treat
// any new object as a new filter (reset to page 1), even when its fields equal the old ones.
class CardFilter {
public:
    struct Fields {
        std::optional<QString> search = {};
        QStringList colors = {}; // codes W U B R G, in the order they were chosen
        std::optional<QString> rarity = {};
        std::optional<double> priceMin = {};
        std::optional<double> priceMax = {};
        std::optional<int> owned = {};         // 1 restricts to the user's cards
        std::optional<QString> sort = {};      // absent means "name"
        std::optional<QString> direction = {}; // absent means "asc"
        std::optional<QString> formatLegal = {};
        std::optional<qint64> subCollectionId = {};
        bool includeDigital = false; // digital-only cards ("A-" cards, online printings) too
    };

    // Arguments of copyWith. A field left absent keeps its value; the clear flags win over a
    // value given for the same field. colors, prices, sort and direction cannot be cleared.
    struct Changes {
        std::optional<QString> search = {};
        std::optional<QStringList> colors = {};
        std::optional<QString> rarity = {};
        std::optional<double> priceMin = {};
        std::optional<double> priceMax = {};
        std::optional<QString> sort = {};
        std::optional<QString> direction = {};
        std::optional<QString> formatLegal = {};
        std::optional<qint64> subCollectionId = {};
        std::optional<bool> includeDigital = {};
        bool clearSearch = false;
        bool clearRarity = false;
        bool clearFormat = false;
        bool clearSubCollection = false;
    };

    CardFilter() = default;
    explicit CardFilter(Fields fields)
        : m(std::move(fields)) {}

    // Every card of the catalogue.
    static std::shared_ptr<const CardFilter> empty();
    // Every card the user owns.
    static std::shared_ptr<const CardFilter> emptyCollection();

    std::shared_ptr<const CardFilter> copyWith(const Changes& changes) const;

    // Whether anything but the search text, ownership and the order narrows the list.
    bool hasActiveFilters() const;

    const std::optional<QString>& search() const { return m.search; }
    const QStringList& colors() const { return m.colors; }
    const std::optional<QString>& rarity() const { return m.rarity; }
    const std::optional<double>& priceMin() const { return m.priceMin; }
    const std::optional<double>& priceMax() const { return m.priceMax; }
    const std::optional<int>& owned() const { return m.owned; }
    const std::optional<QString>& sort() const { return m.sort; }
    const std::optional<QString>& direction() const { return m.direction; }
    const std::optional<QString>& formatLegal() const { return m.formatLegal; }
    const std::optional<qint64>& subCollectionId() const { return m.subCollectionId; }
    bool includeDigital() const { return m.includeDigital; }
    const Fields& fields() const { return m; }

private:
    Fields m{};
};

// Filters are shared, never copied: the object is the identity that tells a list to reset.
using CardFilterPtr = std::shared_ptr<const CardFilter>;

} // namespace lumora
