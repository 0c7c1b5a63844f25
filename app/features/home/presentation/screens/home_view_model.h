#pragma once

#include "core/state/view_model.h"
#include "features/collection/data/card_pages.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class GoalsNotifier;

// The home page: the collection's statistics, the goals, the last cards added. Each section
// shows its current content while a refresh runs and changes only when its new value arrives.
class HomeViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Section stats READ stats NOTIFY statsChanged)
    // "owned / total", "12.50 €", "42.1 % complété", and the bar's fill from 0 to 1.
    Q_PROPERTY(QString ownedText READ ownedText NOTIFY statsChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY statsChanged)
    Q_PROPERTY(QString completionText READ completionText NOTIFY statsChanged)
    // What the copies with a purchase price cost and their gain or loss at today's prices
    // ("Achats : 120.00 € · +15.50 € aujourd'hui"); empty when no copy has a price.
    Q_PROPERTY(QString purchaseText READ purchaseText NOTIFY statsChanged)
    Q_PROPERTY(double completion READ completion NOTIFY statsChanged)
    // The value over the last 90 days, for the chart ("dd/MM/yyyy" labels and euros), and its
    // change over 30 days: "+12.30 € (+4.1 %) en 30 jours", with its sign (-1, 0, 1).
    Q_PROPERTY(Section valueHistory READ valueHistory NOTIFY valueHistoryChanged)
    Q_PROPERTY(QVariantList valueLabels READ valueLabels NOTIFY valueHistoryChanged)
    Q_PROPERTY(QVariantList valuePoints READ valuePoints NOTIFY valueHistoryChanged)
    Q_PROPERTY(QString valueChangeText READ valueChangeText NOTIFY valueHistoryChanged)
    Q_PROPERTY(int valueTrend READ valueTrend NOTIFY valueHistoryChanged)
    Q_PROPERTY(Section goals READ goals NOTIFY goalsChanged)
    // goalModel values, in the list's order.
    Q_PROPERTY(QVariantList goalItems READ goalItems NOTIFY goalsChanged)
    Q_PROPERTY(Section recent READ recent NOTIFY recentChanged)
    // The cards, most recent first, with the card list's roles; empty unless Ready.
    Q_PROPERTY(lumora::PagedListModelBase* recentCards READ recentCards CONSTANT)

public:
    static constexpr int chartDays = 90;
    static constexpr int changeDays = 30;
    // Statistics and the value history that failed show nothing (Hidden); the other sections
    // have an error form.
    enum class Section { Loading, Hidden, Error, Empty, Ready };
    Q_ENUM(Section)

    explicit HomeViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    Section stats() const;
    QString ownedText() const;
    QString valueText() const;
    QString completionText() const;
    QString purchaseText() const;
    double completion() const;
    Section valueHistory() const;
    QVariantList valueLabels() const;
    QVariantList valuePoints() const;
    QString valueChangeText() const;
    int valueTrend() const;
    Section goals() const;
    QVariantList goalItems() const;
    Section recent() const;
    PagedListModelBase* recentCards() { return &m_recent; }
    const CardPageList& recentRows() const { return m_recent; }

    // Asks for the statistics (and the value history), the goals and the recent cards again, in
    // that order; returns at once. Goal progress is left as it is.
    Q_INVOKABLE void refresh();
    // After the user confirmed; a failure leaves the goal where it is, without a message.
    Q_INVOKABLE void deleteGoal(qint64 id);

Q_SIGNALS:
    void statsChanged();
    void valueHistoryChanged();
    void goalsChanged();
    void recentChanged();

private:
    void statsArrived();
    void recentArrived();

    GoalsNotifier* m_goals = nullptr; // kept for the run by its provider
    CardPageList m_recent{nullptr};
};

} // namespace lumora
