#pragma once

#include "core/api/api_response.h"
#include "core/list/list_roles.h"
#include "core/state/generation.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>

namespace lumora {

// The paging half of every paged list, free of the record type so QML sees one type. Pages are
// numbered from 1 and fetched one at a time; a page shorter than the page size (or empty) is the
// last one. A failed page keeps the rows loaded so far and stops automatic fetching until
// `retry()`. Answers to anything but the newest request (an older query, an older reload) are
// ignored.
//
// A ListView uses it as its model and reports how far it is from the end of its content:
//     onContentYChanged: model.fetchMoreNear(originY + contentHeight - contentY - height)
// A view that calls canFetchMore/fetchMore itself gets the same pages through them. Qt Quick's
// views ask for more after every insertion, whatever the scroll position: a list that pages by
// distance turns that off with setViewFetches(false).
class PagedListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Paged lists are created by their view-models")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // How many rows the query has in all, as the backend said with its last page; -1 until it
    // said (or when it does not say).
    Q_PROPERTY(qint64 totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY pageSizeChanged)
    Q_PROPERTY(qreal prefetchDistance READ prefetchDistance WRITE setPrefetchDistance NOTIFY
                   prefetchDistanceChanged)
public:
    // The record, its id, then the record type's fields from FirstFieldRole on.
    enum Role { RecordRole = Qt::UserRole + 1, IdRole, FirstFieldRole };

    static constexpr int defaultPageSize = lumora::defaultPageSize;
    static constexpr qreal defaultPrefetchDistance = 300;

    // Rows whose roles hold translated text are read again when the interface language changes.
    explicit PagedListModelBase(QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    bool loading() const { return m_loading; }
    // Page 1 is on its way (a new query or a reload), not a further page.
    bool loadingFirstPage() const { return m_loading && m_nextPage == 1; }
    bool hasMore() const { return m_hasMore; }
    const QString& errorText() const { return m_errorText; }
    int count() const { return rowCount(); }
    qint64 totalCount() const { return m_totalCount; }
    int pageSize() const { return m_pageSize; }
    // Page numbers count pages of one size, so a new size starts again from page 1.
    void setPageSize(int size);
    qreal prefetchDistance() const { return m_prefetchDistance; }
    void setPrefetchDistance(qreal distance);

    // Whether canFetchMore offers the next page to views (fetchMore itself always fetches).
    void setViewFetches(bool fetches);
    // Fetches the next page when the view is within `prefetchDistance` of the end of its content.
    Q_INVOKABLE void fetchMoreNear(qreal distanceToEnd);
    // Fetches the page that failed again.
    Q_INVOKABLE void retry();
    // The record of `row` (what the record role gives a delegate); undefined out of range.
    Q_INVOKABLE QVariant recordAt(int row) const { return data(index(row), RecordRole); }
    // Starts again from page 1 with the same query (a refresh). The rows stay on screen until
    // the new first page replaces them in one reset, so a refresh never flashes an empty list;
    // a failed reload leaves them there with the error.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void loadingChanged();
    void hasMoreChanged();
    void errorTextChanged();
    void countChanged();
    void totalCountChanged();
    void pageSizeChanged();
    void prefetchDistanceChanged();

protected:
    // The name of the record role and of each field role, in role order.
    void setRoleNames(const QByteArray& record, const QList<QByteArray>& fields);

    // The record side: whether a query was set (nothing is fetched before), asking for one page
    // whose answer must bring `ticket` back, and dropping every row.
    virtual bool hasQuery() const = 0;
    virtual void requestPage(int page, int pageSize, Generation::Ticket ticket) = 0;
    virtual void clearRows() = 0;

    // Drops the rows and fetches page 1; every answer still in flight becomes stale.
    void restart();
    // Fetches nothing more; every answer still in flight becomes stale. The rows stay.
    void stopFetching();
    // The same, and the rows go.
    void stop();
    // False for the answer to anything but the newest request: it must be dropped.
    bool isCurrent(Generation::Ticket ticket) const { return m_generation.isCurrent(ticket); }
    // Whether the arriving page replaces the rows (a reload) rather than extending them.
    bool pageReplacesRows() const { return m_replaceOnArrival; }
    // Settles paging for a current page before its rows are announced, so a view reacting to
    // the new rows can already ask for the next page. `received` is the page's length before
    // any de-duplication: that alone tells whether it was the last page.
    void pageArrived(int received, qint64 total);
    void pageFailed(Generation::Ticket ticket, const std::exception_ptr& error);
    // The record side calls it after any change of the row count.
    void rowCountMayHaveChanged();

private:
    bool nextPageWanted(const QModelIndex& parent) const;
    Generation::Ticket beginRequest(int page, bool replaceRows);
    void request(int page, bool replaceRows);
    void setLoading(bool loading);
    void setHasMore(bool hasMore);
    void setErrorText(QString text);

    Generation m_generation;
    int m_nextPage = 1;
    bool m_replaceOnArrival = false;
    bool m_loading = false;
    bool m_hasMore = false;
    bool m_failed = false;
    bool m_viewFetches = true;
    QString m_errorText;
    int m_lastCount = 0;
    qint64 m_totalCount = -1;
    int m_pageSize = defaultPageSize;
    qreal m_prefetchDistance = defaultPrefetchDistance;
    QHash<int, QByteArray> m_roleNames;
};

// The rows of a paged list and the one call that fetches a page of them. The fetcher sits over a
// repository call; it is copied into each request with the query, so both outlive the request
// even when the model does not.
//
// Row edits for optimistic changes touch one row and never reset the model, so the view keeps
// its delegates and scroll position. Ids stay unique: a page repeating a row already shown (the
// server's pages shifted after an insert) adds only the new ones.
template <class Record, class Query> class PagedListModel : public PagedListModelBase {
public:
    using Id = std::decay_t<decltype(std::declval<const Record&>().id())>;
    using Fetcher = std::function<QCoro::Task<Page<Record>>(const Query&, int page, int pageSize)>;

    using Roles = ListRoles<Record>;

    explicit PagedListModel(Fetcher fetcher, QObject* parent = nullptr)
        : PagedListModelBase(parent)
        , m_fetcher(std::move(fetcher)) {
        QList<QByteArray> fields;
        for (const ListRole<Record>& field : Roles::fields())
            fields.append(field.name);
        setRoleNames(Roles::record, fields);
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_records.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const Record& record = m_records.at(index.row());
        switch (role) {
        case RecordRole:
            return QVariant::fromValue(record);
        case IdRole:
            return QVariant::fromValue(record.id());
        default:
            break;
        }
        const auto& fields = Roles::fields();
        const qsizetype field = role - FirstFieldRole;
        return field >= 0 && field < fields.size() ? fields.at(field).read(record) : QVariant();
    }

    // Empties the list and fetches page 1 of `query`, even when it equals the current one.
    void setQuery(Query query) {
        m_query = std::move(query);
        restart();
    }
    // Fetches page 1 of `query` with the rows of the last one still shown: its first page
    // replaces them in one reset, and a failure leaves them there with the error.
    void replaceQuery(Query query) {
        m_query = std::move(query);
        reload();
    }
    // No query any more: the rows go, and nothing in flight is applied.
    void clearQuery() {
        m_query.reset();
        stop();
    }
    // The whole list from the caller (a list that comes in one piece, such as a provider's
    // value): no query, nothing more to fetch. Applied as the row changes it makes when it is
    // the current list with rows removed, edited or appended, so a view keeps its place and its
    // keyboard focus; any other list (a new order) resets the rows.
    void setRows(const QList<Record>& rows) {
        m_query.reset();
        stopFetching();
        QSet<Id> kept;
        kept.reserve(rows.size());
        for (const Record& record : rows)
            kept.insert(record.id());
        for (qsizetype i = m_records.size() - 1; i >= 0; --i) {
            if (!kept.contains(m_records.at(i).id())) {
                beginRemoveRows({}, int(i), int(i));
                m_records.removeAt(i);
                endRemoveRows();
            }
        }
        bool samePrefix = m_records.size() <= rows.size();
        for (qsizetype i = 0; samePrefix && i < m_records.size(); ++i)
            samePrefix = m_records.at(i).id() == rows.at(i).id();
        if (!samePrefix) {
            beginResetModel();
            m_records = rows;
            endResetModel();
        } else {
            for (qsizetype i = 0; i < m_records.size(); ++i) {
                if (!(m_records.at(i) == rows.at(i))) {
                    m_records[i] = rows.at(i);
                    emit dataChanged(index(int(i)), index(int(i)));
                }
            }
            if (rows.size() > m_records.size()) {
                beginInsertRows({}, int(m_records.size()), int(rows.size() - 1));
                m_records.append(rows.mid(m_records.size()));
                endInsertRows();
            }
        }
        rowCountMayHaveChanged();
    }
    const std::optional<Query>& query() const { return m_query; }

    const QList<Record>& records() const { return m_records; }
    // -1 when no row holds `id`.
    int rowOf(const Id& id) const {
        for (int row = 0; row < m_records.size(); ++row) {
            if (m_records.at(row).id() == id)
                return row;
        }
        return -1;
    }

    // Puts `record` in place of the row with the same id; false when there is none.
    bool replaceRecord(Record record) {
        const int row = rowOf(record.id());
        if (row < 0)
            return false;
        m_records[row] = std::move(record);
        emit dataChanged(index(row), index(row));
        return true;
    }

    // Adds `record` as the first row; false (and no change) when its id is already shown.
    bool prependRecord(Record record) {
        if (rowOf(record.id()) >= 0)
            return false;
        beginInsertRows({}, 0, 0);
        m_records.prepend(std::move(record));
        endInsertRows();
        rowCountMayHaveChanged();
        return true;
    }

    // False when no row holds `id`.
    bool removeRecord(const Id& id) {
        const int row = rowOf(id);
        if (row < 0)
            return false;
        beginRemoveRows({}, row, row);
        m_records.removeAt(row);
        endRemoveRows();
        rowCountMayHaveChanged();
        return true;
    }

protected:
    bool hasQuery() const override { return m_query.has_value(); }

    void requestPage(int page, int pageSize, Generation::Ticket ticket) override {
        fetch(QPointer<PagedListModel>(this), m_fetcher, *m_query, page, pageSize, ticket);
    }

    // Removed rather than reset: a view hands the delegates of removed rows to its reuse pool,
    // so the next query's rows take them over, where a reset would destroy them all.
    void clearRows() override {
        if (m_records.isEmpty())
            return;
        beginRemoveRows({}, 0, int(m_records.size()) - 1);
        m_records.clear();
        endRemoveRows();
    }

private:
    // Sent at once. A fetcher may answer within the call (a view's fetchMore, a test's fetcher):
    // the rows then arrive before the call returns, as Qt's views allow.
    static QCoro::Task<> fetch(QPointer<PagedListModel> self, Fetcher fetcher, Query query,
                               int page, int pageSize, Generation::Ticket ticket) {
        std::optional<Page<Record>> received;
        std::exception_ptr error;
        try {
            received = co_await fetcher(query, page, pageSize);
        } catch (...) {
            error = std::current_exception();
        }
        if (!self)
            co_return;
        if (error)
            self->pageFailed(ticket, error);
        else
            self->store(ticket, std::move(*received));
    }

    void store(Generation::Ticket ticket, Page<Record> page) {
        if (!isCurrent(ticket))
            return;
        QList<Record> items = std::move(page.items);
        const bool replace = pageReplacesRows();
        pageArrived(int(items.size()), page.total);
        if (replace) {
            beginResetModel();
            m_records = std::move(items);
            endResetModel();
        } else {
            append(std::move(items));
        }
        rowCountMayHaveChanged();
    }

    void append(QList<Record> items) {
        QSet<Id> shown;
        shown.reserve(m_records.size());
        for (const Record& record : std::as_const(m_records))
            shown.insert(record.id());
        items.removeIf([&](const Record& record) {
            const qsizetype before = shown.size();
            shown.insert(record.id());
            return shown.size() == before;
        });
        if (items.isEmpty())
            return;
        const int first = int(m_records.size());
        beginInsertRows({}, first, first + int(items.size()) - 1);
        m_records.append(std::move(items));
        endInsertRows();
    }

    Fetcher m_fetcher;
    std::optional<Query> m_query;
    QList<Record> m_records;
};

} // namespace lumora
