#pragma once

#include "core/state/view_model.h"
#include "shared/models/printing_model.h"

#include <QCoroTask>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class SubCollectionsNotifier;

// The allocation sheet's logic: how the owned copies of one printing are spread over "Non
// rangées" (no sub-collection) and the sub-collections. Each change is saved at once; the sheet
// shows the numbers as the user set them (the backend's answers are not merged back) and hands
// the distribution to its tile only on "Terminé".
//
// Sub-collections are named by a QVariant in QML: null for the unassigned copies, else the id.
class AllocationsSheetModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The printing whose copies are spread (its id is what the sheet needs).
    Q_PROPERTY(
        lumora::PrintingModel printing READ printing WRITE setPrinting NOTIFY printingChanged)
    // The tile's allocations when the sheet opens; later assignments are ignored.
    Q_PROPERTY(
        QVariantList allocations READ allocationList WRITE setAllocations NOTIFY quantitiesChanged)
    Q_PROPERTY(ListState listState READ listState NOTIFY listChanged)
    Q_PROPERTY(QString listError READ listError NOTIFY listChanged)
    // One entry per sub-collection: id, name, quantity, saving.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int unassignedQuantity READ unassignedQuantityInt NOTIFY quantitiesChanged)
    Q_PROPERTY(bool unassignedSaving READ unassignedSaving NOTIFY savingChanged)
    Q_PROPERTY(int total READ totalInt NOTIFY quantitiesChanged)

public:
    enum class ListState { Loading, Error, Data };
    Q_ENUM(ListState)

    explicit AllocationsSheetModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    // A quantity answer as a new count: an integer of 0 or more (blanks around and a sign
    // allowed), else none.
    static std::optional<qint64> parseQuantity(const QString& text);
    // "Classeur : 2 exemplaires" (0 and 1 take the singular).
    static QString savedMessage(const QString& name, qint64 quantity);

    const PrintingModel& printing() const { return m_printing; }
    void setPrinting(const PrintingModel& printing);
    qint64 printingId() const { return m_printing.id(); }
    QVariantList allocationList() const;
    void setAllocations(const QVariantList& allocations);
    void setAllocations(const QList<AllocationModel>& allocations);

    ListState listState() const;
    QString listError() const;
    QVariantList rows() const;
    qint64 unassignedQuantity() const { return qtyFor(std::nullopt); }
    bool unassignedSaving() const { return m_saving.contains(std::nullopt); }
    qint64 total() const;
    int unassignedQuantityInt() const { return int(unassignedQuantity()); }
    int totalInt() const { return int(total()); }

    qint64 qtyFor(std::optional<qint64> id) const;
    bool isSaving(std::optional<qint64> id) const { return m_saving.contains(id); }
    // The distribution for the tile: the non-zero entries in the order they came.
    QList<AllocationModel> result() const;

    // The quantity dialog's answer for one row (none: cancelled). Nothing is sent for an answer
    // that is no count of 0 or more, or that equals the current count.
    QCoro::Task<> saveQuantity(std::optional<qint64> id, QString name,
                               std::optional<QString> answer);
    // The create dialog's answer: creates the sub-collection, gives it a row at 0 and asks for
    // its count (editRequested).
    QCoro::Task<> createAndEdit(std::optional<QString> answer);

    Q_INVOKABLE int quantityOf(const QVariant& id) const;
    Q_INVOKABLE bool rowSaving(const QVariant& id) const;
    Q_INVOKABLE void submitQuantity(const QVariant& id, const QString& name,
                                    const QVariant& answer);
    Q_INVOKABLE void submitNewSubCollection(const QVariant& answer);
    Q_INVOKABLE QVariantList resultList() const;
    Q_INVOKABLE void retryList();
    // The sheet closed: results arriving later change nothing and say nothing.
    Q_INVOKABLE void markClosed() { m_closed = true; }

Q_SIGNALS:
    void printingChanged();
    void quantitiesChanged();
    void savingChanged();
    void listChanged();
    void rowsChanged();
    // The sheet opens the quantity dialog for this row (after a creation).
    void editRequested(const QVariant& id, const QString& name);

private:
    void setSaving(std::optional<qint64> id, bool saving);
    void setQuantity(std::optional<qint64> id, qint64 quantity);

    SubCollectionsNotifier* m_list = nullptr; // kept for the run by its provider
    PrintingModel m_printing;
    bool m_initialised = false;
    bool m_closed = false;
    // Insertion-ordered; a key appears once.
    QList<std::pair<std::optional<qint64>, qint64>> m_quantities;
    QList<std::optional<qint64>> m_saving;
};

// The id of a row as QML names it: null (or nothing) for the unassigned copies.
std::optional<qint64> allocationKey(const QVariant& id);

} // namespace lumora
