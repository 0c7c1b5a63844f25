#pragma once

#include "core/state/generation.h"
#include "core/state/view_model.h"
#include "features/goals/data/goal_criteria.h"
#include "shared/models/goal_model.h"

#include <QCoroTask>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace lumora {

// The goal form: the criteria a goal counts, a live count of the catalogue cards they match
// (400 ms after the last change of a criterion), and saving a new goal or the edited one.
class GoalFormViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing NOTIFY started)
    Q_PROPERTY(QString title READ title NOTIFY started)
    // The fields' first texts.
    Q_PROPERTY(QString initialName READ initialName NOTIFY started)
    Q_PROPERTY(QString initialDescription READ initialDescription NOTIFY started)
    Q_PROPERTY(QString typeContains READ typeContains NOTIFY criteriaChanged)
    Q_PROPERTY(QStringList colors READ colors NOTIFY criteriaChanged)
    // Empty when none is chosen. A stored value outside the chips is held (and sent) all the same.
    Q_PROPERTY(QString rarity READ rarity NOTIFY criteriaChanged)
    Q_PROPERTY(QString format READ format NOTIFY criteriaChanged)
    // The chips' labels, in the language of the moment.
    Q_PROPERTY(QVariantList colorOptions READ colorOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList rarityOptions READ rarityOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList formatOptions READ formatOptions NOTIFY optionsChanged)
    Q_PROPERTY(bool previewLoading READ previewLoading NOTIFY previewChanged)
    Q_PROPERTY(QString previewText READ previewText NOTIFY previewChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    static constexpr int previewDelayMs = 400;

    explicit GoalFormViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    // Fills the form from the goal to edit (none: a new goal) and counts its cards at once.
    void start(std::optional<GoalModel> goal);
    // From QML: a goalModel, or null/undefined for a new goal.
    Q_INVOKABLE void startWith(const QVariant& goal);

    bool editing() const { return m_goal.has_value(); }
    QString title() const;
    QString initialName() const;
    QString initialDescription() const;
    QString typeContains() const { return m_criteria.typeContains; }
    QStringList colors() const { return m_criteria.colors; }
    QString rarity() const { return m_criteria.rarity.value_or(QString()); }
    QString format() const { return m_criteria.format.value_or(QString()); }
    QVariantList colorOptions() const;
    QVariantList rarityOptions() const;
    QVariantList formatOptions() const;
    bool previewLoading() const { return m_previewLoading; }
    QString previewText() const;
    std::optional<qint64> previewCount() const { return m_previewCount; }
    bool submitting() const { return m_submitting; }
    QString errorText() const;
    const GoalCriteria& criteria() const { return m_criteria; }

    Q_INVOKABLE void setTypeContains(const QString& text);
    // Picking a colour adds it after the others; picking it again takes it off.
    Q_INVOKABLE void toggleColor(const QString& code);
    // Picking the chosen rarity (format) again clears it.
    Q_INVOKABLE void chooseRarity(const QString& key);
    Q_INVOKABLE void chooseFormat(const QString& key);
    // Sends the goal unless the name is blank; `saved` follows the backend's answer.
    Q_INVOKABLE void save(const QString& name, const QString& description);

Q_SIGNALS:
    void started();
    void criteriaChanged();
    void previewChanged();
    void submittingChanged();
    void errorTextChanged();
    // Only when the interface language changes (see ViewModel).
    void optionsChanged();
    // The goal went through: the form closes.
    void saved();

private:
    void setUpPreviewDelay();
    void filterChanged();
    void refreshPreview();
    void setPreview(std::optional<qint64> count);
    void setSubmitting(bool submitting);
    // What errorText says, kept as its cause so that it reads in the language of the moment.
    enum class FormError { None, NameMissing, SaveFailed };
    void setError(FormError error, const QString& failure = {});
    QCoro::Task<> awaitPreview(GoalCriteria criteria, Generation::Ticket ticket);
    QCoro::Task<> submit(QString name, std::optional<QString> description);

    std::optional<GoalModel> m_goal;
    GoalCriteria m_criteria;
    QTimer m_previewDelay;
    Generation m_previews;
    bool m_previewLoading = false;
    std::optional<qint64> m_previewCount;
    bool m_submitting = false;
    FormError m_error = FormError::None;
    QString m_failure;
};

} // namespace lumora
