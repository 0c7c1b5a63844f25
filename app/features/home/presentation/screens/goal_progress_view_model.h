#pragma once

#include "core/state/view_model.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

// One goal tile's progress, watched while the tile lives. After the goal was edited the previous
// progress stays shown until the new one arrives.
class GoalProgressViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int goalId READ goalId WRITE setGoalId NOTIFY goalIdChanged)
    Q_PROPERTY(State state READ state NOTIFY progressChanged)
    // "owned / total"
    Q_PROPERTY(QString countText READ countText NOTIFY progressChanged)
    // owned ÷ total, 0 when the goal matches no card.
    Q_PROPERTY(double fraction READ fraction NOTIFY progressChanged)

public:
    enum class State { Idle, Loading, Error, Ready };
    Q_ENUM(State)

    explicit GoalProgressViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    int goalId() const { return m_goalId; }
    void setGoalId(int id);
    State state() const;
    QString countText() const;
    double fraction() const;

Q_SIGNALS:
    void goalIdChanged();
    void progressChanged();

private:
    int m_goalId = 0;
    Subscription m_watch;
};

} // namespace lumora
