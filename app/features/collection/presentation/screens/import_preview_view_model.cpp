/*
 * Shows the import job's current preview as a table, derives its texts and counts, and sends the
 * user's choices back to the job. Job changes pass through followJob, which hands a new preview to
 * m_rows and signals the page; ticks in the table come back through includedChanged. The
 * destination is an index into destinations(), which is rebuilt from the sub-collections' state at
 * each call, so it is checked against the list's size before use.
 */
#include "features/collection/presentation/screens/import_preview_view_model.h"

#include "features/collection/data/import_job.h"
#include "features/collection/data/sub_collections_notifier.h"

namespace lumora {

ImportPreviewViewModel::ImportPreviewViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    m_job = read(importJobProvider);
    m_subCollections = read(subCollectionsProvider);
    m_seenEnded = m_job->state().ended;
    connect(&m_rows, &ImportPreviewModel::includedChanged, this,
            &ImportPreviewViewModel::countsChanged);
    // Called once by hand so that a preview made before this page opened fills the table;
    // m_seenEnded is already set, so an earlier end does not emit imported.
    followJob();
    watch(importJobProvider, [this] { followJob(); });
    watch(subCollectionsProvider, [this] {
        // When the list shrinks under the chosen index, the choice goes back to the unassigned
        // copies: with two entries left, index 2 becomes 0.
        if (m_destination >= destinations().size())
            m_destination = 0;
        emit destinationsChanged();
        emit destinationChanged(); // its name may have changed
    });
}

void ImportPreviewViewModel::followJob() {
    const ImportJobState& state = m_job->state();
    // Compared by address, so a job change that keeps the same preview does not set the table
    // again.
    if (state.preview.get() != m_rows.preview())
        m_rows.setPreview(state.preview);
    const bool ended = state.ended != m_seenEnded;
    m_seenEnded = state.ended;
    emit stateChanged();
    // canConfirm also depends on whether the job is busy, and countsChanged is its notifier, so it
    // is sent even when no tick changed.
    emit countsChanged();
    if (ended && state.summary && !state.preview)
        emit imported();
}

bool ImportPreviewViewModel::loading() const {
    return m_job->state().previewing;
}

bool ImportPreviewViewModel::importing() const {
    return m_job->state().running;
}

bool ImportPreviewViewModel::hasPreview() const {
    return m_rows.preview() != nullptr;
}

QString ImportPreviewViewModel::errorText() const {
    const ImportJobState& state = m_job->state();
    // An earlier error is hidden while a new preview is being read or once one is there.
    return state.preview || state.previewing ? QString() : state.previewError;
}

QString ImportPreviewViewModel::fileName() const {
    return m_job->state().fileName;
}

QString ImportPreviewViewModel::summaryText() const {
    const ImportPreview* preview = m_rows.preview();
    if (!preview)
        return {};
    // The recognised count is shown even at zero, the other two only when above it: 12, 2 and 0
    // give two parts.
    QStringList parts{tr("%n ligne(s) reconnue(s)", nullptr, int(preview->matched))};
    if (preview->ambiguous > 0)
        parts.append(tr("%n à choisir", nullptr, int(preview->ambiguous)));
    if (preview->skipped > 0)
        parts.append(tr("%n ignorée(s)", nullptr, int(preview->skipped)));
    return parts.join(QStringLiteral(" · "));
}

QString ImportPreviewViewModel::newestNote() const {
    const ImportPreview* preview = m_rows.preview();
    if (!preview)
        return {};
    const bool any = std::any_of(preview->lines.cbegin(), preview->lines.cend(),
                                 [](const PreviewLine& line) { return line.newestPrinting; });
    return any ? tr("Les lignes sans édition prennent l'impression papier la plus récente de la "
                    "carte : choisis-en une autre au besoin.")
               : QString();
}

QString ImportPreviewViewModel::encodingNote() const {
    const QString& encoding = m_job->state().encoding;
    return encoding.isEmpty() ? QString() : tr("Fichier lu en %1").arg(encoding);
}

QString ImportPreviewViewModel::notes() const {
    QStringList lines;
    for (const QString& note : {newestNote(), encodingNote()})
        if (!note.isEmpty())
            lines.append(note);
    return lines.join(u'\n');
}

QVariantList ImportPreviewViewModel::destinationEntries() const {
    QVariantList entries;
    const QVariantList all = destinations();
    // The value is the index as text, so "0" stands for the unassigned copies.
    for (int i = 0; i < all.size(); ++i)
        entries.append(QVariantMap{{QStringLiteral("text"), all.at(i).toMap().value("name")},
                                   {QStringLiteral("value"), QString::number(i)}});
    return entries;
}

QString ImportPreviewViewModel::destinationName() const {
    const QVariantList all = destinations();
    // The list may have shrunk before the watcher above has corrected the index; the name is then
    // empty.
    return m_destination < all.size() ? all.at(m_destination).toMap().value("name").toString()
                                      : QString();
}

QString ImportPreviewViewModel::confirmText() const {
    return tr("Importer %n exemplaire(s)", nullptr, int(m_rows.includedCopies()));
}

bool ImportPreviewViewModel::canConfirm() const {
    return m_rows.preview() && m_rows.includedEntries() > 0 && !m_job->state().busy();
}

QVariantList ImportPreviewViewModel::destinations() const {
    // This entry is there even while the sub-collections load or after they failed, so index 0 is
    // valid at any time. Its id is a null QVariant, and the first sub-collection has index 1.
    QVariantList list{QVariantMap{{QStringLiteral("id"), QVariant()},
                                  {QStringLiteral("name"), tr("Réserve non rangée")}}};
    const SubCollectionsState& state = m_subCollections->state();
    if (state.hasValue())
        for (const SubCollectionModel& sub : state.value())
            list.append(QVariantMap{{QStringLiteral("id"), sub.id()},
                                    {QStringLiteral("name"), sub.name()}});
    return list;
}

void ImportPreviewViewModel::setDestination(int destination) {
    if (destination < 0 || destination >= destinations().size() || destination == m_destination)
        return;
    m_destination = destination;
    emit destinationChanged();
}

void ImportPreviewViewModel::setReplace(bool replace) {
    if (replace == m_replace)
        return;
    // The wish is remembered even with the unassigned copies chosen, but replace() reads false
    // until the destination is above 0. Choosing a sub-collection then brings it back, and
    // destinationChanged notifies both properties.
    m_replace = replace;
    emit destinationChanged();
}

void ImportPreviewViewModel::confirm() {
    if (!canConfirm())
        return;
    ImportChoices choices = m_rows.choices();
    // For the unassigned copies, subCollectionId and replace stay as the table's choices gave
    // them. replace() can be true only inside this branch.
    if (m_destination > 0) {
        choices.subCollectionId =
            destinations().at(m_destination).toMap().value(QStringLiteral("id")).toLongLong();
        choices.replace = replace();
    }
    m_job->confirm(std::move(choices));
}

void ImportPreviewViewModel::discard() {
    m_job->discardPreview();
}

} // namespace lumora
