/*
 * Runs the paging state behind a list: which page comes next, and whether a request is under way,
 * has failed or was the last. Requests start in `beginRequest`, whose new ticket makes earlier
 * answers stale; the derived class then fetches and reports back through `pageArrived` or
 * `pageFailed`. The derived class owns the rows, so it also announces their changes, while this
 * half signals the paging properties, and only when their value really changes.
 */
#include "core/list/paged_list_model.h"

#include "core/error.h"
#include "core/i18n/translations.h"

namespace lumora {

PagedListModelBase::PagedListModelBase(QObject* parent)
    : QAbstractListModel(parent) {
    // All rows are announced with no role list, since this half cannot tell which roles hold
    // translated text. The row check matters because an empty model has no valid index to
    // announce.
    connect(Translations::instance(), &Translations::languageChanged, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1));
    });
}

QHash<int, QByteArray> PagedListModelBase::roleNames() const {
    return m_roleNames;
}

void PagedListModelBase::setRoleNames(const QByteArray& record, const QList<QByteArray>& fields) {
    m_roleNames = {{RecordRole, record}, {IdRole, "id"}};
    // Field i gets role `FirstFieldRole + i`, the offset `data` subtracts again to find the
    // field's reader, so `fields` must keep the order of the record type's own list.
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_roleNames.insert(FirstFieldRole + int(i), fields.at(i));
}

// Nothing is fetched automatically after a failure: a view at the end of the list would
// otherwise hammer a failing backend. `retry()` is the way on.
bool PagedListModelBase::canFetchMore(const QModelIndex& parent) const {
    return m_viewFetches && nextPageWanted(parent);
}

bool PagedListModelBase::nextPageWanted(const QModelIndex& parent) const {
    return !parent.isValid() && hasQuery() && m_hasMore && !m_loading && !m_failed;
}

void PagedListModelBase::fetchMore(const QModelIndex& parent) {
    if (nextPageWanted(parent))
        request(m_nextPage, false);
}

// Can be called on every scroll step: once a request has begun, `nextPageWanted` is false and
// further calls do nothing until the page is in.
void PagedListModelBase::fetchMoreNear(qreal distanceToEnd) {
    if (distanceToEnd <= m_prefetchDistance)
        fetchMore();
}

void PagedListModelBase::setViewFetches(bool fetches) {
    m_viewFetches = fetches;
}

// `m_nextPage` still names the failed page, as only an arrival advances it, and the replace flag
// survives the failure too. A retried reload therefore still replaces the rows, while a retried
// page 3 extends them.
void PagedListModelBase::retry() {
    if (m_failed && !m_loading)
        request(m_nextPage, m_replaceOnArrival);
}

void PagedListModelBase::reload() {
    if (hasQuery())
        request(1, true);
}

void PagedListModelBase::setPageSize(int size) {
    if (size < 1 || size == m_pageSize)
        return;
    // Stored before `reload`, which passes it on with the request for page 1.
    m_pageSize = size;
    emit pageSizeChanged();
    reload();
}

void PagedListModelBase::setPrefetchDistance(qreal distance) {
    distance = qMax(qreal(0), distance);
    if (distance == m_prefetchDistance)
        return;
    m_prefetchDistance = distance;
    emit prefetchDistanceChanged();
}

// The request is under way before the rows go, so a view answering the reset with fetchMore
// finds the model loading instead of asking for a page of the old query.
void PagedListModelBase::restart() {
    setHasMore(true);
    // A new query's total is not the old one's.
    if (m_totalCount != -1) {
        m_totalCount = -1;
        emit totalCountChanged();
    }
    const Generation::Ticket ticket = beginRequest(1, false);
    clearRows();
    rowCountMayHaveChanged();
    // Comes last because a fetcher may answer within this call; clearing the rows afterwards would
    // throw away the page just received.
    requestPage(1, m_pageSize, ticket);
}

void PagedListModelBase::stop() {
    stopFetching();
    clearRows();
    rowCountMayHaveChanged();
}

void PagedListModelBase::stopFetching() {
    // Makes the tickets in flight stale, so a late answer cannot undo the idle state set below.
    m_generation.next();
    m_failed = false;
    m_replaceOnArrival = false;
    setErrorText({});
    setLoading(false);
    setHasMore(false);
    if (m_totalCount != -1) {
        m_totalCount = -1;
        emit totalCountChanged();
    }
}

void PagedListModelBase::request(int page, bool replaceRows) {
    requestPage(page, m_pageSize, beginRequest(page, replaceRows));
}

Generation::Ticket PagedListModelBase::beginRequest(int page, bool replaceRows) {
    m_nextPage = page;
    m_replaceOnArrival = replaceRows;
    m_failed = false;
    const Generation::Ticket ticket = m_generation.next();
    setErrorText({});
    setLoading(true);
    return ticket;
}

// The caller must have checked the ticket and read `pageReplacesRows` beforehand, because this
// clears the flag. A total of 0 is kept for an empty page but becomes -1 when 20 rows came with
// it.
void PagedListModelBase::pageArrived(int received, qint64 total) {
    // A total of 0 beside rows is a backend that did not say.
    const qint64 known = total > 0 || received == 0 ? total : -1;
    if (known != m_totalCount) {
        m_totalCount = known;
        emit totalCountChanged();
    }
    ++m_nextPage;
    m_replaceOnArrival = false;
    // With a page size of 20, 19 rows end the list and 20 leave it open, so a last page that is
    // exactly full costs one more request, answered by an empty page.
    setHasMore(received >= m_pageSize);
    setLoading(false);
}

void PagedListModelBase::pageFailed(Generation::Ticket ticket, const std::exception_ptr& error) {
    // The failure of a superseded request says nothing about the current one, which may still be
    // loading.
    if (!isCurrent(ticket))
        return;
    m_failed = true;
    setErrorText(lumora::errorText(error));
    setLoading(false);
}

// Compares with the count last announced, so a reload that swaps 20 rows for 20 others emits
// nothing.
void PagedListModelBase::rowCountMayHaveChanged() {
    const int rows = rowCount();
    if (rows == m_lastCount)
        return;
    m_lastCount = rows;
    emit countChanged();
}

void PagedListModelBase::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void PagedListModelBase::setHasMore(bool hasMore) {
    if (hasMore == m_hasMore)
        return;
    m_hasMore = hasMore;
    emit hasMoreChanged();
}

void PagedListModelBase::setErrorText(QString text) {
    if (text == m_errorText)
        return;
    m_errorText = std::move(text);
    emit errorTextChanged();
}

} // namespace lumora
