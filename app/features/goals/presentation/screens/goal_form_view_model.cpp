/*
 * Holds the state of the goal form: the goal being edited, if there is one, its criteria, a live
 * count of matching cards, and the progress of a save. Starting the form loads the criteria and
 * counts at once; later filter edits restart a timer, and the count runs when it expires. Counts
 * and saves are coroutines that may outlive the form, so they check a guarded pointer after
 * waiting before they touch it again. A ticket also discards counts that a newer request has
 * overtaken.
 */
#include "features/goals/presentation/screens/goal_form_view_model.h"

#include "features/collection/data/card_filter_options.h"
#include "features/collection/data/collection_providers.h"
#include "features/goals/data/goals_providers.h"

#include <QPointer>

namespace lumora {

GoalFormViewModel::GoalFormViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    setUpPreviewDelay();
}

void GoalFormViewModel::setUpPreviewDelay() {
    m_previewDelay.setSingleShot(true);
    m_previewDelay.setInterval(previewDelayMs);
    connect(&m_previewDelay, &QTimer::timeout, this, &GoalFormViewModel::refreshPreview);
}

// Without a goal the form creates one, with a goal it edits that one; submit() makes the same
// test. The criteria are replaced before the signals go out, so handlers read the new ones.
void GoalFormViewModel::start(std::optional<GoalModel> goal) {
    m_goal = std::move(goal);
    m_criteria = GoalCriteria::fromJson(m_goal ? m_goal->filterCriteria() : std::nullopt);
    emit started();
    emit criteriaChanged();
    refreshPreview();
}

// Entry point for a QVariant: anything that does not convert to a goal opens the form for a new
// one.
void GoalFormViewModel::startWith(const QVariant& goal) {
    start(goal.canConvert<GoalModel>() ? std::optional(goal.value<GoalModel>()) : std::nullopt);
}

QString GoalFormViewModel::title() const {
    return editing() ? tr("Modifier l'objectif") : tr("Nouvel objectif");
}

QString GoalFormViewModel::initialName() const {
    return m_goal ? m_goal->name() : QString();
}

QString GoalFormViewModel::initialDescription() const {
    return m_goal ? m_goal->description().value_or(QString()) : QString();
}

QVariantList GoalFormViewModel::colorOptions() const {
    return filter_options::toVariantList(filter_options::colors());
}

QVariantList GoalFormViewModel::rarityOptions() const {
    return filter_options::toVariantList(filter_options::rarities());
}

QVariantList GoalFormViewModel::formatOptions() const {
    return filter_options::toVariantList(filter_options::formats());
}

QString GoalFormViewModel::previewText() const {
    // Tested first because the previous count is kept while a new one is on its way.
    if (m_previewLoading)
        return tr("Calcul en cours…");
    if (!m_previewCount)
        return tr("Aperçu indisponible");
    const qint64 count = *m_previewCount;
    return count == 1 ? tr("%1 carte correspondent à ce filtre").arg(count)
                      : tr("%1 cartes correspondent à ce filtre").arg(count);
}

void GoalFormViewModel::setTypeContains(const QString& text) {
    m_criteria.typeContains = text;
    filterChanged();
}

// removeOne tells whether the colour was there, so one call both tests and removes. From [R, G],
// toggling R gives [G], and toggling it again gives [G, R].
void GoalFormViewModel::toggleColor(const QString& code) {
    if (!m_criteria.colors.removeOne(code))
        m_criteria.colors.append(code);
    filterChanged();
}

// Choosing the current rarity again clears it. An unset rarity equals no key, so a first choice
// always sets one.
void GoalFormViewModel::chooseRarity(const QString& key) {
    m_criteria.rarity = m_criteria.rarity == key ? std::nullopt : std::optional(key);
    filterChanged();
}

void GoalFormViewModel::chooseFormat(const QString& key) {
    m_criteria.format = m_criteria.format == key ? std::nullopt : std::optional(key);
    filterChanged();
}

// A burst of changes gives one count, after the last of them.
void GoalFormViewModel::filterChanged() {
    emit criteriaChanged();
    m_previewDelay.start();
}

void GoalFormViewModel::refreshPreview() {
    // start() calls this directly, so a timer still running from an earlier edit would otherwise
    // cause a second count of the same criteria.
    m_previewDelay.stop();
    m_previewLoading = true;
    emit previewChanged();
    // Taking a new ticket makes the counts still under way outdated.
    awaitPreview(m_criteria, m_previews.next());
}

// Only the count for the latest criteria is shown: an earlier one arriving late would describe a
// filter the form no longer holds.
QCoro::Task<> GoalFormViewModel::awaitPreview(GoalCriteria criteria, Generation::Ticket ticket) {
    QPointer<GoalFormViewModel> self(this);
    const auto repository = read(collectionRepositoryProvider);
    // No chosen colour is passed as an absent filter, not as an empty list.
    std::optional<QStringList> colors;
    if (!criteria.colors.isEmpty())
        colors = criteria.colors;
    const QString type = criteria.typeContains.trimmed();
    QCoro::Task<qint64> counting =
        repository->countCards(std::move(colors), criteria.format, criteria.rarity, type);
    std::optional<qint64> count;
    try {
        count = co_await std::move(counting);
    } catch (...) {
        // A failed count is not reported as an error: it leaves no value, which previewText()
        // shows as unavailable.
        count.reset();
    }
    // The pointer must be tested first, since the ticket is checked against a member of the form.
    if (self && self->m_previews.isCurrent(ticket))
        self->setPreview(count);
}

void GoalFormViewModel::setPreview(std::optional<qint64> count) {
    m_previewCount = count;
    m_previewLoading = false;
    emit previewChanged();
}

// Refuses a second save while one is under way. A name that trims to nothing stops here, before
// the submitting flag is set, so the form can be corrected and saved again at once.
void GoalFormViewModel::save(const QString& name, const QString& description) {
    if (m_submitting)
        return;
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty()) {
        setError(FormError::NameMissing);
        return;
    }
    setSubmitting(true);
    setError(FormError::None);
    const QString trimmedDescription = description.trimmed();
    submit(trimmedName,
           trimmedDescription.isEmpty() ? std::nullopt : std::optional(trimmedDescription));
}

QCoro::Task<> GoalFormViewModel::submit(QString name, std::optional<QString> description) {
    QPointer<GoalFormViewModel> self(this);
    GoalsNotifier* goals = read(goalsProvider);
    // The criteria are read before the wait, so edits made while the save runs are not part of it.
    std::optional<json::Json> criteria = m_criteria.toJson();
    QCoro::Task<GoalModel> saving =
        m_goal ? goals->editGoal(m_goal->id(), std::move(name), std::move(description),
                                 std::move(criteria))
               : goals->create(std::move(name), std::move(description), std::move(criteria));
    QString failure;
    try {
        [[maybe_unused]] const GoalModel goal = co_await std::move(saving);
    } catch (...) {
        // Qualified because the member errorText() hides the free function of that name.
        failure = lumora::errorText(std::current_exception());
    }
    if (!self)
        co_return;
    // Lowered before the outcome is signalled, so a handler of saved() finds the form idle.
    self->setSubmitting(false);
    if (failure.isNull())
        emit self->saved();
    else
        self->setError(FormError::SaveFailed, failure);
}

void GoalFormViewModel::setSubmitting(bool submitting) {
    if (m_submitting == submitting)
        return;
    m_submitting = submitting;
    emit submittingChanged();
}

QString GoalFormViewModel::errorText() const {
    switch (m_error) {
    case FormError::None:
        break;
    case FormError::NameMissing:
        return tr("Le nom est obligatoire");
    case FormError::SaveFailed:
        return tr("Erreur : %1").arg(m_failure);
    }
    return {};
}

void GoalFormViewModel::setError(FormError error, const QString& failure) {
    // The failure text is compared too, so a different reason under the same error kind is still
    // signalled.
    if (m_error == error && m_failure == failure)
        return;
    m_error = error;
    m_failure = failure;
    emit errorTextChanged();
}

} // namespace lumora
