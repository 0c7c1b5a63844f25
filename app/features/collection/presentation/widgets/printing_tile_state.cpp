/*
 * Formats card records for display and keeps the live state of one printing tile. The formatters
 * depend on their arguments alone. The tile combines two sources: the record set by
 * `setPrinting()` and the shared owned-cards notifier, which is watched so that a change made
 * elsewhere reaches `refreshOwned()`. Copies have a separate path: the record, a handed-back
 * distribution and the answer to a toggle all go through `setAllocations()`, which signals only
 * real changes.
 */
#include "features/collection/presentation/widgets/printing_tile_state.h"

#include "core/startup/image_cache.h"
#include "features/collection/data/owned_cards_notifier.h"

#include <QPointer>

namespace lumora {

QColor CardDetailFormat::manaColor(const QString& letter) {
    static const QHash<QString, QRgb> colours{{QStringLiteral("W"), 0xFFF9FAF4},
                                              {QStringLiteral("U"), 0xFF1E6DB5},
                                              {QStringLiteral("B"), 0xFF21201F},
                                              {QStringLiteral("R"), 0xFFD3202A},
                                              {QStringLiteral("G"), 0xFF2D7346}};
    // The match is exact: "w" or "WU" falls through to the grey. `fromRgba` reads the leading FF
    // as full opacity.
    return QColor::fromRgba(colours.value(letter, 0xFF888888));
}

QColor CardDetailFormat::rarityColor(const QString& rarity) {
    static const QHash<QString, QRgb> colours{{QStringLiteral("common"), 0xFF888888},
                                              {QStringLiteral("uncommon"), 0xFF9FBDCA},
                                              {QStringLiteral("rare"), 0xFFCFAF52},
                                              {QStringLiteral("mythic"), 0xFFE36A1E}};
    return QColor::fromRgba(colours.value(rarity, 0xFF9E9E9E));
}

QString CardDetailFormat::priceText(const QVariant& priceEur) {
    // No price gives an empty text, while a price of 0 is still shown as "0.00 €".
    if (!priceEur.isValid() || priceEur.isNull())
        return {};
    bool ok = false;
    const double price = priceEur.toDouble(&ok);
    if (!ok)
        return {};
    return QString::number(price, 'f', 2) + QStringLiteral(" €");
}

QString CardDetailFormat::setLine(const QString& setCode, const QVariant& collectorNumber) {
    QString line = setCode.toUpper();
    if (collectorNumber.isValid() && !collectorNumber.isNull())
        line += QStringLiteral(" · #") + collectorNumber.toString();
    return line;
}

QString CardDetailFormat::cardCountText(qint64 cardCount) {
    // French takes the singular for 1 only; each form has its own plurals in other languages.
    const int count = int(cardCount);
    return cardCount == 1 ? tr("%n carte", nullptr, count) : tr("%n cartes", nullptr, count);
}

QString CardDetailFormat::pictureSource(const QString& url) {
    return url.isEmpty() ? QString() : CardImageProvider::sourceFor(url);
}

PrintingTileState::PrintingTileState(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    watch(ownedCardsProvider, [this] { refreshOwned(); });
}

void PrintingTileState::setCard(const CardModel& card) {
    if (card == m_card)
        return;
    m_card = card;
    emit recordChanged();
}

void PrintingTileState::setPrinting(const PrintingModel& printing) {
    // The flag lets the first record through even if it equals the default `m_printing`. Setting
    // an equal record again returns here, which keeps copies applied since then instead of
    // resetting them.
    if (m_hasPrinting && printing == m_printing)
        return;
    m_printing = printing;
    m_hasPrinting = true;
    emit recordChanged();
    // The tile's copies start from the record it was made with.
    setAllocations(printing.allocations());
    refreshOwned();
}

void PrintingTileState::refreshOwned() {
    const bool owned = m_hasPrinting && read(ownedCardsProvider)->isPrintingOwned(m_printing);
    if (owned != m_owned) {
        m_owned = owned;
        emit ownedChanged();
    }
}

QVariantList PrintingTileState::allocationList() const {
    return json::toVariantList(m_allocations);
}

qint64 PrintingTileState::total() const {
    qint64 sum = 0;
    for (const AllocationModel& allocation : m_allocations)
        sum += allocation.quantity();
    return sum;
}

bool PrintingTileState::hasSubCollection() const {
    // Quantities are not looked at: one allocation with a sub-collection id is enough.
    return std::any_of(m_allocations.begin(), m_allocations.end(),
                       [](const AllocationModel& a) { return a.subCollectionId().has_value(); });
}

QString PrintingTileState::pictureSource() const {
    return CardDetailFormat::pictureSource(m_printing.imageUri().value_or(QString()));
}

void PrintingTileState::setAllocations(QList<AllocationModel> allocations) {
    if (allocations == m_allocations)
        return;
    m_allocations = std::move(allocations);
    emit allocationsChanged();
}

void PrintingTileState::applyAllocations(const QVariantList& allocations) {
    QList<AllocationModel> list;
    for (const QVariant& entry : allocations) {
        // Entries of another type are dropped; an empty list clears the copies and brings
        // `total()` to 0.
        if (entry.canConvert<AllocationModel>())
            list.append(entry.value<AllocationModel>());
    }
    setAllocations(std::move(list));
}

void PrintingTileState::toggleOwned() {
    if (!m_hasPrinting)
        return;
    // A toggle that owns the printing brings back the copies the backend now holds (one
    // unassigned copy for a first one), so the count does not read "× 0" meanwhile.
    [](QPointer<PrintingTileState> self,
       QCoro::Task<std::optional<PrintingModel>> toggle) -> QCoro::Task<> {
        // The lambda must capture nothing, because its temporary closure is gone once the
        // coroutine suspends here; the parameters live in the coroutine's frame instead.
        const std::optional<PrintingModel> now = co_await std::move(toggle);
        // `self` turns null if the tile was destroyed during the wait, and an empty answer leaves
        // the copies as they were. `owned` is not touched here; it follows from the watch on
        // `ownedCardsProvider`.
        if (self && now)
            self->setAllocations(now->allocations());
    }(this, read(ownedCardsProvider)->togglePrinting(m_printing, m_card));
}

} // namespace lumora
