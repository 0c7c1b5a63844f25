/*
 * Holds the pages of one stack as a flat list model. Each change wraps its edit of m_pages in the
 * matching begin and end calls, so attached views stay in step. countChanged follows only once the
 * rows are settled.
 */
#include "shared/navigation/page_stack_model.h"

namespace lumora {

int PageStackModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_pages.size());
}

QVariant PageStackModel::data(const QModelIndex& index, int role) const {
    // After this check the row is in range, as at() below requires.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StackPage& page = m_pages.at(index.row());
    switch (role) {
    case SourceRole:
        return page.source;
    case PropertiesRole:
        return page.properties;
    case LocationRole:
    case Qt::DisplayRole:
        return page.location;
    default:
        return {};
    }
}

QHash<int, QByteArray> PageStackModel::roleNames() const {
    return {{SourceRole, "pageSource"},
            {PropertiesRole, "pageProperties"},
            {LocationRole, "pageLocation"}};
}

void PageStackModel::push(StackPage page) {
    const int row = int(m_pages.size());
    beginInsertRows({}, row, row);
    m_pages.append(std::move(page));
    endInsertRows();
    emit countChanged();
}

void PageStackModel::pop() {
    if (m_pages.isEmpty())
        return;
    const int row = int(m_pages.size()) - 1;
    beginRemoveRows({}, row, row);
    m_pages.removeLast();
    endRemoveRows();
    emit countChanged();
}

// With four pages, truncate(1) removes rows 1 to 3. A negative depth, or one not below the count,
// changes nothing and sends no signal.
void PageStackModel::truncate(int depth) {
    if (depth < 0 || depth >= m_pages.size())
        return;
    beginRemoveRows({}, depth, int(m_pages.size()) - 1);
    m_pages.resize(depth);
    endRemoveRows();
    emit countChanged();
}

// A reset makes views rebuild their items, unlike the row changes above.
void PageStackModel::replaceAll(QList<StackPage> pages) {
    beginResetModel();
    m_pages = std::move(pages);
    endResetModel();
    emit countChanged();
}

} // namespace lumora
