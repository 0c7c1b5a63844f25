/*
 * Watches two providers and turns their changes into desktop notifications and reloads. The timer
 * refreshes the catalogue state; a changed generation reloads the wishlist, and the reloaded list
 * comes back through its own watch to be checked for alerts. The ids already told are kept in the
 * preferences, so they carry over from one run to the next.
 */
#include "features/wishlist/presentation/alerts/price_alert_watcher.h"

#include "core/async/ignoring_failure.h"
#include "core/logging.h"
#include "core/messages/desktop_notifications.h"
#include "core/storage/prefs_storage.h"
#include "core/storage/storage_providers.h"
#include "features/collection/data/collection_providers.h"
#include "features/wishlist/data/wishlist_notifier.h"
#include "features/wishlist/data/wishlist_providers.h"
#include "shared/models/card_roles.h"

#include <QPointer>

namespace lumora {

// With wishes 1 (in alert) and 2 (not in alert) and `told` {2, 9}, the first loop leaves {9}, the
// second adds 1 and reports it as crossed. The result is {1, 9}: 2 can be told again later, and 9
// is not in this list, so it stays.
AlertCrossings alertCrossings(const QList<WishlistItemModel>& items, const QSet<qint64>& told) {
    AlertCrossings out;
    // The wishes of another account signed in on this computer stay told.
    out.told = told;
    for (const WishlistItemModel& item : items)
        out.told.remove(item.id());
    for (const WishlistItemModel& item : items) {
        if (!item.priceAlertTriggered())
            continue;
        out.told.insert(item.id());
        // Tested against the parameter, since out.told already contains the id by now.
        if (!told.contains(item.id()))
            out.crossed.append(item);
    }
    return out;
}

PriceAlertWatcher::PriceAlertWatcher(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    // Must be set before the handlers run, as both use it.
    m_wishlist = read(wishlistProvider);
    watch(wishlistProvider, [this] { wishlistChanged(); });
    watch(catalogueInfoProvider, [this] { catalogueChanged(); });
    m_timer.setInterval(5 * 60 * 1000);
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start();
    // Both handlers run once by hand to take in states that were loaded before this watcher
    // existed.
    wishlistChanged();
    catalogueChanged();
}

void PriceAlertWatcher::setPollIntervalMs(int ms) {
    // Zero and negative intervals are refused, and an unchanged one does not restart the
    // countdown. start(ms) both sets the interval and begins it afresh.
    if (ms == m_timer.interval() || ms <= 0)
        return;
    m_timer.start(ms);
    emit pollIntervalMsChanged();
}

QString PriceAlertWatcher::summaryOf(const WishlistItemModel& item) {
    return tr("Alerte de prix : %1").arg(item.card().name());
}

QString PriceAlertWatcher::bodyOf(const WishlistItemModel& item) {
    const QString price = item.cheapestPriceEur() ? eurosText(*item.cheapestPriceEur()) : QString();
    const QString ceiling = item.maxPriceEur() ? eurosText(*item.maxPriceEur()) : QString();
    return item.foil() ? tr("En foil à %1, sous ton prix max de %2.").arg(price, ceiling)
                       : tr("À %1, sous ton prix max de %2.").arg(price, ceiling);
}

void PriceAlertWatcher::wishlistChanged() {
    const WishlistState& state = m_wishlist->state();
    // Only a list the server answered: a reload shows the previous one meanwhile.
    if (!state.hasValue() || state.hasError() || state.isLoading())
        return;
    const auto prefs = scope().read(prefsStorageProvider);
    const QList<qint64> stored = prefs->getAlertedWishes();
    const QSet<qint64> told(stored.begin(), stored.end());
    const AlertCrossings crossings = alertCrossings(state.value(), told);
    for (const WishlistItemModel& item : crossings.crossed) {
        showDesktopNotification(summaryOf(item), bodyOf(item));
        ++m_shown;
    }
    // Written only when the set changed, which includes a wish leaving it without any
    // notification. A QSet has no fixed order, so the ids are sorted to store equal sets alike.
    if (crossings.told != told) {
        QList<qint64> next(crossings.told.begin(), crossings.told.end());
        std::sort(next.begin(), next.end());
        ignoringFailure(prefs->setAlertedWishes(next), lumoraUi(), "Storing the price alerts told");
    }
    if (!crossings.crossed.isEmpty())
        emit shownChanged();
}

void PriceAlertWatcher::poll() {
    // The catalogue's state asked again: what the settings show is then the latest too.
    scope().invalidate(catalogueInfoProvider);
    read(catalogueInfoProvider);
}

void PriceAlertWatcher::catalogueChanged() {
    const auto& info = scope().read(catalogueInfoProvider);
    if (!info.hasValue() || info.hasError() || info.isLoading())
        return;
    const qint64 generation = info.value().generation;
    // The first generation seen is just the baseline: 3 after nothing reloads nothing, 4 after 3
    // reloads, 4 again does not. Any difference counts, a lower number too. States with an error
    // return earlier and keep the last known generation for the next comparison.
    const bool newer = m_generation && *m_generation != generation;
    m_generation = generation;
    if (!newer)
        return;
    // A refresh: its prices reach the wishlist and the collection's value.
    qCInfo(lumoraUi) << "The server has a new catalogue, generation" << generation;
    m_wishlist->reload();
    invalidateCollectionValue(scope());
}

} // namespace lumora
