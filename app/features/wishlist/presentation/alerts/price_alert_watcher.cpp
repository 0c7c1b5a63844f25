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

AlertCrossings alertCrossings(const QList<WishlistItemModel>& items, const QSet<qint64>& told) {
    AlertCrossings out;
    for (const WishlistItemModel& item : items) {
        if (!item.priceAlertTriggered())
            continue;
        out.told.insert(item.id());
        if (!told.contains(item.id()))
            out.crossed.append(item);
    }
    return out;
}

PriceAlertWatcher::PriceAlertWatcher(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    m_wishlist = read(wishlistProvider);
    watch(wishlistProvider, [this] { wishlistChanged(); });
    m_timer.setInterval(5 * 60 * 1000);
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start();
    wishlistChanged();
    poll();
}

void PriceAlertWatcher::setPollIntervalMs(int ms) {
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
    if (crossings.told != told) {
        QList<qint64> next(crossings.told.begin(), crossings.told.end());
        std::sort(next.begin(), next.end());
        ignoringFailure(prefs->setAlertedWishes(next), lumoraUi(), "Storing the price alerts told");
    }
    if (!crossings.crossed.isEmpty())
        emit shownChanged();
}

void PriceAlertWatcher::poll() {
    if (m_polling)
        return;
    m_polling = true;
    const auto repository = scope().read(priceHistoryRepositoryProvider);
    ignoringFailure(
        [](QPointer<PriceAlertWatcher> self,
           std::shared_ptr<PriceHistoryRepository> repository) -> QCoro::Task<> {
            std::optional<CatalogueInfo> info;
            try {
                info = co_await repository->catalogue();
            } catch (...) {
                if (self)
                    self->m_polling = false;
                throw;
            }
            if (!self)
                co_return;
            self->m_polling = false;
            const bool newer = self->m_generation && *self->m_generation != info->generation;
            self->m_generation = info->generation;
            if (!newer)
                co_return;
            // A refresh: its prices reach the wishlist, the value and the catalogue's date.
            qCInfo(lumoraUi) << "The server has a new catalogue, generation" << info->generation;
            self->m_wishlist->reload();
            invalidateCollectionValue(self->scope());
            self->scope().invalidate(catalogueInfoProvider);
        }(QPointer<PriceAlertWatcher>(this), repository),
        lumoraUi(), "Looking for a new catalogue");
}

} // namespace lumora
