#pragma once

#include "core/state/view_model.h"
#include "features/wishlist/presentation/screens/wishlist_rows.h"
#include "shared/models/wishlist_item_model.h"

#include <QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace lumora {

class WishlistNotifier;

// The wishlist page: the list with its summary and acquisition banner, the export text, and the
// tile actions (edit, remove, acquire). Outcomes are told by transient messages only while the
// page is still there.
class WishlistViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Body body READ body NOTIFY listChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    // One row per item, in list order, with the roles of ListRoles<WishlistItemModel>.
    Q_PROPERTY(lumora::PagedListModelBase* rowsModel READ rowsModel CONSTANT)
    // Empty while there is no list.
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY listChanged)
    Q_PROPERTY(bool canExport READ canExport NOTIFY listChanged)
    Q_PROPERTY(QString exportText READ exportText NOTIFY listChanged)
    Q_PROPERTY(bool statsShown READ statsShown NOTIFY statsChanged)
    Q_PROPERTY(double statsFraction READ statsFraction NOTIFY statsChanged)
    Q_PROPERTY(QString statsText READ statsText NOTIFY statsChanged)

public:
    enum class Body { Loading, Error, Empty, List };
    Q_ENUM(Body)

    explicit WishlistViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    Body body() const;
    QString errorText() const;
    PagedListModelBase* rowsModel() { return &m_rows; }
    const WishlistRows& rows() const { return m_rows; }
    QString summaryText() const;
    bool canExport() const;
    QString exportText() const;
    bool statsShown() const;
    double statsFraction() const;
    QString statsText() const;

    // Keeps the list on screen while the new one loads.
    Q_INVOKABLE void refresh();
    // Asks `acquireAsked` when the item's card can be put in the collection (it has a printing).
    Q_INVOKABLE void askAcquire(qint64 itemId);
    // The confirmed acquisition: owns the card unless it already is, then takes it off the list.
    Q_INVOKABLE void acquire(qint64 itemId);
    // A failure leaves the item where it is, without a word.
    Q_INVOKABLE void remove(qint64 itemId);
    // The edit dialog's texts, as typed: a price that does not read as a number clears the
    // ceiling, an empty note clears the note; `foil` (a bool) changes the finish wished for, and
    // leaves it when not given. Not awaited.
    Q_INVOKABLE void saveEdit(qint64 itemId, const QString& priceText, const QString& noteText,
                              const QVariant& foil = {});
    Q_INVOKABLE void copyToClipboard(const QString& text);

    // The price field's text as a ceiling: commas read as points, spaces around ignored.
    static std::optional<double> parsePrice(const QString& text);
    // A ceiling as the price field starts with: shortest exact form, one decimal at least.
    static QString priceFieldText(const std::optional<double>& price);

Q_SIGNALS:
    void listChanged();
    void statsChanged();
    void acquireAsked(qint64 itemId, const QString& question);

private:
    std::optional<WishlistItemModel> item(qint64 itemId) const;
    QList<WishlistItemModel> items() const;

    WishlistNotifier* m_wishlist = nullptr; // kept for the run by its provider
    WishlistRows m_rows;
};

} // namespace lumora
