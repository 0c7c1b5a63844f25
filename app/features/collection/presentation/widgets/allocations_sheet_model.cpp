/*
 * Holds the copy counts of one printing by sub-collection key and saves edits to them one row at a
 * time. The counts are seeded once, and rows() joins them with the sub-collection list each time
 * it is read, so neither side stores the other. An answer goes through submitQuantity to
 * saveQuantity, which writes the new count here only after the notifier's call succeeds. Both
 * coroutines check after their wait that the model still exists and was not closed before they
 * change anything.
 */
#include "features/collection/presentation/widgets/allocations_sheet_model.h"

#include "core/messages/message_queue.h"
#include "features/collection/data/sub_collections_notifier.h"

#include <QPointer>

namespace lumora {

// A QML undefined arrives as an invalid QVariant and a QML null as a null one; both become the
// empty key.
std::optional<qint64> allocationKey(const QVariant& id) {
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

AllocationsSheetModel::AllocationsSheetModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    m_list = read(subCollectionsProvider);
    // Both signals are needed, since listState() and rows() read the same notifier state.
    watch(subCollectionsProvider, [this] {
        emit listChanged();
        emit rowsChanged();
    });
}

std::optional<qint64> AllocationsSheetModel::parseQuantity(const QString& text) {
    bool ok = false;
    // The ok flag turns down blank, fractional and overflowing text alike: " 12 " gives 12, while
    // "" and "2.5" give none. "-3" does parse, so the sign is tested separately.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

QString AllocationsSheetModel::savedMessage(const QString& name, qint64 quantity) {
    // French takes the singular for 0 and 1; each form has its own plurals in other languages.
    const int count = int(quantity);
    // tr() fills in %n before arg() inserts the name, so a name that happens to contain "%n" is
    // left as it is.
    return (quantity >= 2 ? tr("%1 : %n exemplaires", nullptr, count)
                          : tr("%1 : %n exemplaire", nullptr, count))
        .arg(name);
}

void AllocationsSheetModel::setPrinting(const PrintingModel& printing) {
    if (printing == m_printing)
        return;
    m_printing = printing;
    emit printingChanged();
}

QVariantList AllocationsSheetModel::allocationList() const {
    return json::toVariantList(result());
}

void AllocationsSheetModel::setAllocations(const QVariantList& allocations) {
    QList<AllocationModel> list;
    // Entries of another type are dropped. The typed overload then decides whether the list is
    // still accepted.
    for (const QVariant& entry : allocations) {
        if (entry.canConvert<AllocationModel>())
            list.append(entry.value<AllocationModel>());
    }
    setAllocations(list);
}

void AllocationsSheetModel::setAllocations(const QList<AllocationModel>& allocations) {
    // A QML binding may assign again while the sheet is open, which would overwrite counts saved
    // since. An empty list also uses up the one seeding.
    if (m_initialised)
        return;
    m_initialised = true;
    // A key given twice keeps its first place and its last value.
    for (const AllocationModel& allocation : allocations)
        setQuantity(allocation.subCollectionId(), allocation.quantity());
    emit quantitiesChanged();
    emit rowsChanged();
}

AllocationsSheetModel::ListState AllocationsSheetModel::listState() const {
    const SubCollectionsState& state = m_list->state();
    // The error is tested first, so a state with both an error and a value reports Error.
    if (state.hasError())
        return ListState::Error;
    return state.hasValue() ? ListState::Data : ListState::Loading;
}

QString AllocationsSheetModel::listError() const {
    const SubCollectionsState& state = m_list->state();
    return state.hasError() ? tr("Erreur : %1").arg(state.errorText()) : QString();
}

QVariantList AllocationsSheetModel::rows() const {
    QVariantList rows;
    // A sub-collection without a stored count shows 0. The unassigned copies get no row here; they
    // have their own properties.
    for (const SubCollectionModel& entry : m_list->currentItems()) {
        rows.append(QVariantMap{{QStringLiteral("id"), entry.id()},
                                {QStringLiteral("name"), entry.name()},
                                {QStringLiteral("quantity"), int(qtyFor(entry.id()))},
                                {QStringLiteral("saving"), isSaving(entry.id())}});
    }
    return rows;
}

// An empty optional equals only another empty one, so the unassigned key never collides with a
// numeric id, not even 0. An unknown key counts as 0.
qint64 AllocationsSheetModel::qtyFor(std::optional<qint64> id) const {
    for (const auto& [key, quantity] : m_quantities) {
        if (key == id)
            return quantity;
    }
    return 0;
}

int AllocationsSheetModel::quantityOf(const QVariant& id) const {
    return int(qtyFor(allocationKey(id)));
}

bool AllocationsSheetModel::rowSaving(const QVariant& id) const {
    return isSaving(allocationKey(id));
}

qint64 AllocationsSheetModel::total() const {
    qint64 sum = 0;
    for (const auto& entry : m_quantities)
        sum += entry.second;
    return sum;
}

QList<AllocationModel> AllocationsSheetModel::result() const {
    QList<AllocationModel> list;
    // Counts set to 0 stay in m_quantities and are filtered out only here: unassigned 2, id 5 at 0
    // and id 7 at 1 give two entries.
    for (const auto& [key, quantity] : m_quantities) {
        if (quantity > 0)
            list.append(AllocationModel({.subCollectionId = key, .quantity = quantity}));
    }
    return list;
}

QVariantList AllocationsSheetModel::resultList() const {
    return json::toVariantList(result());
}

// Overwriting in place keeps each key unique and in its first position, which result() passes on.
// No signal is sent, so callers can change several counts and then notify once.
void AllocationsSheetModel::setQuantity(std::optional<qint64> id, qint64 quantity) {
    for (auto& entry : m_quantities) {
        if (entry.first == id) {
            entry.second = quantity;
            return;
        }
    }
    m_quantities.append({id, quantity});
}

void AllocationsSheetModel::setSaving(std::optional<qint64> id, bool saving) {
    // Equal means the mark is already as asked; returning keeps an id from being listed twice and
    // spares needless signals.
    if (saving == m_saving.contains(id))
        return;
    if (saving)
        m_saving.append(id);
    else
        m_saving.removeAll(id);
    emit savingChanged();
    emit rowsChanged();
}

// The arguments are taken by value because the coroutine outlives the call that started it.
QCoro::Task<> AllocationsSheetModel::saveQuantity(std::optional<qint64> id, QString name,
                                                  std::optional<QString> answer) {
    // One save per row at a time: a second would count from a number not yet saved.
    if (isSaving(id))
        co_return;
    // The old count is sent along with the new one. With 2 stored, the answer "3" sends 3 and 2,
    // while "2", a blank or a cancelled dialog ends here.
    const qint64 current = qtyFor(id);
    const std::optional<qint64> value = parseQuantity(answer.value_or(QString()));
    if (!value || *value == current)
        co_return;

    // The pointer turns null if the model is destroyed during the wait.
    QPointer<AllocationsSheetModel> self(this);
    setSaving(id, true);
    SubCollectionsNotifier* notifier = m_list;
    QString failure;
    try {
        // The backend's distribution is not merged back: the sheet shows what the user set.
        [[maybe_unused]] const QList<AllocationModel> saved =
            co_await notifier->setAllocation(printingId(), id, *value, current);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // The null test must come first, because m_closed can be read only from a living model.
    if (!self || self->m_closed)
        co_return;
    if (failure.isNull()) {
        self->setQuantity(id, *value);
        emit self->quantitiesChanged();
        emit self->rowsChanged();
        MessageQueue::instance()->show(savedMessage(name, *value));
    } else {
        MessageQueue::instance()->showError(tr("Erreur : %1").arg(failure));
    }
    // Cleared after success and failure alike, or the row would refuse further saves. It comes
    // after the new count is stored, so the next save starts from that number.
    self->setSaving(id, false);
}

QCoro::Task<> AllocationsSheetModel::createAndEdit(std::optional<QString> answer) {
    const QString name = answer.value_or(QString()).trimmed();
    // A name of blanks only is treated like a cancelled dialog.
    if (name.isEmpty())
        co_return;
    QPointer<AllocationsSheetModel> self(this);
    SubCollectionsNotifier* notifier = m_list;
    std::optional<SubCollectionModel> created;
    QString failure;
    try {
        created = co_await notifier->create(name);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!self || self->m_closed)
        co_return;
    // No value means create() threw, and failure then holds its text.
    if (!created) {
        MessageQueue::instance()->showError(tr("Erreur : %1").arg(failure));
        co_return;
    }
    self->setQuantity(created->id(), 0);
    emit self->quantitiesChanged();
    emit self->rowsChanged();
    // The answer to this request returns through submitQuantity. The row stands at 0 by then, so
    // answering 0 sends nothing.
    emit self->editRequested(QVariant::fromValue(created->id()), created->name());
}

void AllocationsSheetModel::submitQuantity(const QVariant& id, const QString& name,
                                           const QVariant& answer) {
    std::optional<QString> text;
    if (answer.isValid() && !answer.isNull())
        text = answer.toString();
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    saveQuantity(allocationKey(id), name, std::move(text));
}

void AllocationsSheetModel::submitNewSubCollection(const QVariant& answer) {
    std::optional<QString> text;
    if (answer.isValid() && !answer.isNull())
        text = answer.toString();
    createAndEdit(std::move(text));
}

void AllocationsSheetModel::retryList() {
    m_list->reload();
}

} // namespace lumora
