#pragma once

#include "core/state/view_model.h"
#include "shared/models/wishlist_item_model.h"

#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

class WishlistNotifier;

// Which wishes' alerts the desktop should be told of now: those that went off since it was last
// told (`told`), and the wishes it has then been told of: those in alert now, and those of `told`
// that are not in this list (another account's). A wish of the list whose alert stopped leaves
// the set, so that it is told again the next time its price crosses the ceiling.
struct AlertCrossings {
    QList<WishlistItemModel> crossed;
    QSet<qint64> told;
};
AlertCrossings alertCrossings(const QList<WishlistItemModel>& items, const QSet<qint64>& told);

// While the user is signed in: looks every `pollIntervalMs` for a new catalogue on the server
// (its generation), reloads the wishlist and the collection's value when there is one, and shows
// a desktop notification for each wish whose price alert went off, once per crossing, not on
// every start (the wishes told of are kept in the preferences).
class PriceAlertWatcher : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        int pollIntervalMs READ pollIntervalMs WRITE setPollIntervalMs NOTIFY pollIntervalMsChanged)
    // The notifications shown since the watcher started.
    Q_PROPERTY(int shown READ shown NOTIFY shownChanged)

public:
    explicit PriceAlertWatcher(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    int pollIntervalMs() const { return m_timer.interval(); }
    void setPollIntervalMs(int ms);
    int shown() const { return m_shown; }

    // The notification's texts for one wish.
    static QString summaryOf(const WishlistItemModel& item);
    static QString bodyOf(const WishlistItemModel& item);

Q_SIGNALS:
    void pollIntervalMsChanged();
    void shownChanged();

private:
    void wishlistChanged();
    void catalogueChanged();
    void poll();

    WishlistNotifier* m_wishlist = nullptr; // kept for the session by its provider
    QTimer m_timer;
    std::optional<qint64> m_generation;
    int m_shown = 0;
};

} // namespace lumora
