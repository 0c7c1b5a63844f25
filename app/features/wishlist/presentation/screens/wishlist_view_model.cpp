/*
 * Backs the wishlist page: it derives the page's texts and flags from the wishlist and statistics
 * providers and carries out the user's actions. List changes arrive through the watch set up in
 * the constructor, which refills the rows and then signals QML. Actions look the item up by id
 * first and do nothing if it has gone. They then run as coroutines that hold weak pointers, so
 * closing the page or ending the session during a request leaves no dangling access.
 */
#include "features/wishlist/presentation/screens/wishlist_view_model.h"

#include "core/error.h"
#include "core/messages/failure_report.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/owned_cards_notifier.h"
#include "features/wishlist/data/wishlist_providers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <cmath>

namespace lumora {

namespace {

// Owns the card first (the ownership step reports no failure of its own), then acquires the
// item; the outcome is told only while the page that asked is still there.
QCoro::Task<> acquireFlow(QPointer<WishlistViewModel> page, QPointer<OwnedCardsNotifier> owned,
                          QPointer<WishlistNotifier> wishlist, WishlistItemModel item) {
    // `item` is passed by value and lives in the coroutine frame, so it stays usable after the
    // wishlist has dropped it.
    const CardModel card = item.card();
    // The check also serves the retry below: a card that became owned in a first attempt is not
    // toggled a second time.
    if (owned && !owned->isCardOwned(card)) {
        QCoro::Task<> toggle = owned->toggleCard(card);
        co_await std::move(toggle);
    }
    if (!wishlist)
        co_return;
    QString failure;
    try {
        QCoro::Task<> acquisition = wishlist->acquire(item.id());
        co_await std::move(acquisition);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!page)
        co_return;
    // A null string stands for success. The test is isNull rather than isEmpty, so an error whose
    // text is empty but not null still counts as a failure.
    if (failure.isNull()) {
        MessageQueue::instance()->show(
            WishlistViewModel::tr("%1 ajoutée à la collection").arg(card.name()));
        co_return;
    }
    // The retry runs the whole flow again with the same weak pointers and the same copy of the
    // item.
    MessageQueue::instance()->showFailure(
        WishlistViewModel::tr("« %1 » n'a pas été marquée comme acquise").arg(card.name()), failure,
        [page, owned, wishlist, item] { acquireFlow(page, owned, wishlist, item); });
}

} // namespace

WishlistViewModel::WishlistViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent)
    , m_rows(nullptr, this) {
    // Comes before the first call to items(), which reads through m_wishlist.
    m_wishlist = read(wishlistProvider);
    m_rows.setRows(items());
    watch(wishlistProvider, [this] {
        // The rows are refilled before the signal, so whoever reacts to listChanged finds them up
        // to date.
        m_rows.setRows(items());
        emit listChanged();
    });
    watch(wishlistStatsProvider, [this] { emit statsChanged(); });
}

WishlistViewModel::Body WishlistViewModel::body() const {
    const WishlistState& state = m_wishlist->state();
    // The error is tested first, so a failed reload shows Error even if an earlier list is still
    // held. A value that is being reloaded keeps showing as List or Empty.
    if (state.hasError())
        return Body::Error;
    if (!state.hasValue())
        return Body::Loading;
    return state.value().isEmpty() ? Body::Empty : Body::List;
}

QString WishlistViewModel::errorText() const {
    const WishlistState& state = m_wishlist->state();
    return state.hasError() ? tr("Erreur : %1").arg(state.errorText()) : QString();
}

QList<WishlistItemModel> WishlistViewModel::items() const {
    return m_wishlist->currentItems();
}

// Items without a price count as 0 in the total. Three items at 2.50, 1.00 and no price give "3 ·
// 3.50 €"; when the total is 0 only the number of cards is shown.
QString WishlistViewModel::summaryText() const {
    const WishlistState& state = m_wishlist->state();
    if (state.hasError() || !state.hasValue())
        return {};
    const QList<WishlistItemModel>& list = state.value();
    double total = 0;
    for (const WishlistItemModel& item : list)
        total += item.cheapestPriceEur().value_or(0);
    const auto count = list.size();
    if (total > 0)
        return QStringLiteral("%1 · %2").arg(count).arg(eurosText(total));
    // French takes the singular for 1 only; each form has its own plurals in other languages.
    return count == 1 ? tr("%n carte", nullptr, int(count)) : tr("%n cartes", nullptr, int(count));
}

bool WishlistViewModel::canExport() const {
    return body() == Body::List;
}

QString WishlistViewModel::exportText() const {
    QStringList lines;
    for (const WishlistItemModel& item : items())
        lines.append(QStringLiteral("1 ") + item.card().name());
    // Joining puts line breaks between the entries only, so the text has no trailing newline.
    return lines.join(QLatin1Char('\n'));
}

bool WishlistViewModel::statsShown() const {
    // A refetch (after an add, a removal, an acquisition) keeps the figures it replaces, so the
    // banner does not blink.
    const AsyncValue<WishlistStats>& stats = scope().read(wishlistStatsProvider);
    // Requiring a total above 0 also protects statsFraction, which divides by it once this returns
    // true.
    return !stats.hasError() && stats.hasValue() && stats.value().totalCount() > 0;
}

double WishlistViewModel::statsFraction() const {
    if (!statsShown())
        return 0;
    const WishlistStats& stats = scope().read(wishlistStatsProvider).value();
    // Converted before dividing, as an integer division would drop the fraction: 3 of 4 gives
    // 0.75.
    return double(stats.acquiredCount()) / double(stats.totalCount());
}

QString WishlistViewModel::statsText() const {
    if (!statsShown())
        return {};
    const WishlistStats& stats = scope().read(wishlistStatsProvider).value();
    return tr("%1 / %2 acquises").arg(stats.acquiredCount()).arg(stats.totalCount());
}

// Returns a copy, so the result stays valid when the list changes afterwards.
std::optional<WishlistItemModel> WishlistViewModel::item(qint64 itemId) const {
    for (const WishlistItemModel& item : items())
        if (item.id() == itemId)
            return item;
    return std::nullopt;
}

void WishlistViewModel::refresh() {
    m_wishlist->reload();
}

void WishlistViewModel::askAcquire(qint64 itemId) {
    const std::optional<WishlistItemModel> found = item(itemId);
    // An item whose card lists no printings cannot be acquired; the request is ignored without a
    // message.
    if (!found || found->card().printings().isEmpty())
        return;
    emit acquireAsked(itemId, tr("%1 sera ajoutée à votre collection et retirée de la wishlist.")
                                  .arg(found->card().name()));
}

void WishlistViewModel::acquire(qint64 itemId) {
    const std::optional<WishlistItemModel> found = item(itemId);
    // Checked again because the list may have changed while the question was open.
    if (!found || found->card().printings().isEmpty())
        return;
    acquireFlow(this, read(ownedCardsProvider), m_wishlist, *found);
}

void WishlistViewModel::remove(qint64 itemId) {
    const std::optional<WishlistItemModel> found = item(itemId);
    if (!found)
        return;
    // The message is built now, while the item's name is at hand, and used only if the removal
    // fails. The notifier is held weakly since the attempt may outlast it.
    attemptReportingFailure(
        [wishlist = QPointer<WishlistNotifier>(m_wishlist), itemId]() -> QCoro::Task<> {
            if (wishlist)
                co_await wishlist->remove(itemId);
        },
        tr("« %1 » n'a pas été retirée de la wishlist").arg(found->card().name()));
}

// An empty note and a price text that is not a number both become absent values, which the
// repository sends as null. An invalid `foil` variant means the finish was not given, whereas
// false is a value and is sent.
void WishlistViewModel::saveEdit(qint64 itemId, const QString& priceText, const QString& noteText,
                                 const QVariant& foil) {
    const std::optional<WishlistItemModel> found = item(itemId);
    if (!found)
        return;
    const std::optional<QString> note =
        noteText.isEmpty() ? std::nullopt : std::optional<QString>(noteText);
    attemptReportingFailure(
        [wishlist = QPointer<WishlistNotifier>(m_wishlist), itemId, price = parsePrice(priceText),
         note,
         finish = foil.isValid() ? std::optional<bool>(foil.toBool())
                                 : std::optional<bool>()]() -> QCoro::Task<> {
            if (wishlist)
                co_await wishlist->updateItem(itemId, price, note, finish);
        },
        tr("Les modifications de « %1 » n'ont pas été enregistrées").arg(found->card().name()));
}

void WishlistViewModel::copyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    MessageQueue::instance()->show(tr("Copié dans le presse-papier"));
}

// Accepts a comma or a point as decimal mark: " 2,50 " gives 2.5. Grouped digits do not parse,
// since "1.234,5" becomes "1.234.5".
std::optional<double> WishlistViewModel::parsePrice(const QString& text) {
    QString normalized = text;
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalized.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString WishlistViewModel::priceFieldText(const std::optional<double>& price) {
    if (!price)
        return {};
    // The shortest digits that read back as the same number, so saving an untouched field through
    // parsePrice keeps the price. Whole amounts get a decimal: 2 gives "2.0".
    QString text = QString::number(*price, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace lumora
