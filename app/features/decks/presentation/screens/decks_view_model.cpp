/*
 * Turns the state of the deck list notifier into rows, counts and texts for the decks screen, and
 * turns the screen's requests into calls on that notifier or on the repository. A change in the
 * notifier, the query or the sort rebuilds the rows first and signals afterwards, because the body
 * and the count text are computed from the row count. Requests go through deliverTo with a
 * callback that takes an optional value and a failure text; an empty optional means failure.
 * Creating, renaming and importing share one busy flag, so one of them at a time can run, while
 * duplicating, deleting and exporting ignore it.
 */
#include "features/decks/presentation/screens/decks_view_model.h"

#include "core/async/delivered.h"
#include "core/messages/message_queue.h"
#include "core/storage/local_file.h"
#include "features/decks/data/decks_providers.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

namespace lumora {

namespace {

// A deck list is a few hundred lines; a file far beyond that is not one.
constexpr qint64 kLargestDeckFile = 4 * 1024 * 1024;

struct SortName {
    DeckSort sort;
    const char* key;
    const char* label;
};
// One table serves the sort key, its label and the menu, in menu order. The labels are only marked
// for translation here; they are looked up when read, under the same "DecksViewModel" context,
// which must stay identical in both places for a translation to be found.
constexpr SortName kSorts[] = {
    {DeckSort::Name, "name", QT_TRANSLATE_NOOP("DecksViewModel", "Nom")},
    {DeckSort::Format, "format", QT_TRANSLATE_NOOP("DecksViewModel", "Format")},
    {DeckSort::Value, "value", QT_TRANSLATE_NOOP("DecksViewModel", "Valeur")},
    {DeckSort::Cards, "cards", QT_TRANSLATE_NOOP("DecksViewModel", "Nombre de cartes")},
    {DeckSort::Newest, "newest", QT_TRANSLATE_NOOP("DecksViewModel", "Plus récents")},
};

// Uses the class's tr so that this free function shares its translation context.
QString failureMessage(const QString& failure) {
    return DecksViewModel::tr("Erreur : %1").arg(failure);
}

} // namespace

DecksViewModel::DecksViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    // The model is a member, yet has a parent: it is destroyed before the base QObject deletes its
    // children, and it leaves the parent's list as it goes, so it is not deleted twice.
    m_rows.setParent(this);
    // Must come before refreshRows, which dereferences the pointer.
    m_list = read(decksProvider);
    watch(decksProvider, [this] {
        refreshRows();
        emit listChanged();
    });
    // Shows what the notifier already holds, without waiting for its next change.
    refreshRows();
}

// Rebuilds the rows from the full list, so the query and the sort are applied afresh and a widened
// search brings decks back. Emits nothing itself: callers signal once it returns.
void DecksViewModel::refreshRows() {
    m_rows.setRows(shownDecks(m_list->currentItems(), m_query, m_sort));
}

DecksViewModel::Body DecksViewModel::body() const {
    const auto& state = m_list->state();
    // An error counts here only when there is no value. After a failed reload that still holds
    // decks, the list stays on screen and errorText() carries the failure.
    if (state.hasError() && !state.hasValue())
        return Body::Error;
    if (!state.hasValue())
        return Body::Loading;
    if (state.value().isEmpty())
        return Body::Empty;
    // The list itself has decks at this point, so zero rows means the query left them all out.
    return m_rows.rowCount() == 0 ? Body::NoMatch : Body::List;
}

QString DecksViewModel::errorText() const {
    const auto& state = m_list->state();
    return state.hasError() ? failureMessage(state.errorText()) : QString();
}

QString DecksViewModel::countText() const {
    const int all = int(m_list->currentItems().size());
    const int shown = m_rows.rowCount();
    if (shown == all)
        return tr("%n deck(s)", nullptr, all);
    // tr fills %n with the total and arg then fills %1 with the rows shown: 1 row out of 3 decks
    // puts 1 in %1 and 3 in %n.
    return tr("%1 sur %n deck(s)", nullptr, all).arg(shown);
}

void DecksViewModel::setQuery(const QString& query) {
    if (query == m_query)
        return;
    m_query = query;
    refreshRows();
    emit queryChanged();
    // The body and the count text notify through listChanged, and both may change with the query.
    emit listChanged();
}

QString DecksViewModel::sort() const {
    for (const SortName& sort : kSorts) {
        if (sort.sort == m_sort)
            return QString::fromLatin1(sort.key);
    }
    return {};
}

// Takes a key from the table, such as "value". An unknown key, or the one already in use, matches
// no entry and changes and signals nothing.
void DecksViewModel::setSort(const QString& key) {
    for (const SortName& sort : kSorts) {
        if (key == QLatin1String(sort.key) && sort.sort != m_sort) {
            m_sort = sort.sort;
            refreshRows();
            emit sortChanged();
            emit listChanged();
        }
    }
}

QString DecksViewModel::sortLabel() const {
    for (const SortName& sort : kSorts) {
        if (sort.sort == m_sort)
            return QCoreApplication::translate("DecksViewModel", sort.label);
    }
    return {};
}

// The one place that writes the flag, so busyChanged is emitted only when the value really flips.
void DecksViewModel::setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

QVariantList DecksViewModel::sortOptions() const {
    QVariantList options;
    for (const SortName& sort : kSorts)
        options.append(QVariantMap{
            {QStringLiteral("value"), QString::fromLatin1(sort.key)},
            {QStringLiteral("text"), QCoreApplication::translate("DecksViewModel", sort.label)}});
    return options;
}

QVariantList DecksViewModel::formatOptions() const {
    QVariantList options;
    for (const DeckFormat& format : deckFormats())
        options.append(QVariantMap{{QStringLiteral("key"), format.key},
                                   {QStringLiteral("label"), format.label}});
    return options;
}

// True means only that the request has started; the callback tells how it ended. The name is sent
// trimmed, so "  Elfes " becomes "Elfes".
bool DecksViewModel::create(const QString& name, const QString& format) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || m_busy)
        return false;
    setBusy(true);
    deliverTo<DeckModel>(this, m_list->create(trimmed, format),
                         [this](std::optional<DeckModel> made, QString failure) {
                             // Cleared before the outcome is looked at, so both paths release the
                             // flag and a handler of deckOpened can already start another request.
                             setBusy(false);
                             if (!made) {
                                 MessageQueue::instance()->showError(failureMessage(failure));
                                 return;
                             }
                             MessageQueue::instance()->show(tr("« %1 » créé").arg(made->name()));
                             emit deckOpened(made->id());
                         });
    return true;
}

bool DecksViewModel::rename(qint64 id, const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || m_busy)
        return false;
    setBusy(true);
    deliverTo<DeckModel>(this, m_list->rename(id, trimmed),
                         [this, id](std::optional<DeckModel> renamed, QString failure) {
                             setBusy(false);
                             if (!renamed) {
                                 MessageQueue::instance()->showError(failureMessage(failure));
                                 return;
                             }
                             MessageQueue::instance()->show(
                                 tr("Renommé en « %1 »").arg(renamed->name()));
                             // The lambda's parameter has the same name as the signal and hides
                             // it, hence the explicit this.
                             emit this->renamed(id);
                         });
    return true;
}

// Neither checks nor sets the busy flag, so a copy can be requested while a dialog's request is
// under way. The callback captures nothing: it only shows a message.
void DecksViewModel::duplicate(qint64 id) {
    deliverTo<DeckModel>(
        this, m_list->duplicate(id), [](std::optional<DeckModel> copy, QString failure) {
            if (copy)
                MessageQueue::instance()->show(tr("« %1 » créé").arg(copy->name()));
            else
                MessageQueue::instance()->showError(failureMessage(failure));
        });
}

namespace {

// The deck comes back from what was read before its deletion; told even when the tab is gone.
QCoro::Task<> restoreDeck(DecksNotifier* list, DeckModel deck) {
    // Stays null unless the restore throws, and that is what decides below which message is shown.
    // The deck is taken by value because the coroutine still needs its name after the wait, when
    // the caller's copy may be gone.
    QString failure;
    try {
        co_await list->restore(deck);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (failure.isNull())
        MessageQueue::instance()->show(DecksViewModel::tr("« %1 » est revenu").arg(deck.name()));
    else
        MessageQueue::instance()->showError(
            DecksViewModel::tr("« %1 » n'a pas pu revenir en entier : %2")
                .arg(deck.name(), failure));
}

} // namespace

void DecksViewModel::remove(qint64 id) {
    // The notifier lives for the session: the way back stays offered after the tab is left.
    QPointer<DecksNotifier> list(m_list);
    // The callback captures the guarded notifier and not the view model, so the undo action
    // depends on nothing that goes away with the tab.
    deliverTo<DeckModel>(this, m_list->remove(id),
                         [list](std::optional<DeckModel> removed, QString failure) {
                             if (!removed) {
                                 MessageQueue::instance()->showError(failureMessage(failure));
                                 return;
                             }
                             const DeckModel deck = *removed;
                             MessageQueue::instance()->show(tr("« %1 » supprimé").arg(deck.name()),
                                                            MessageQueue::Tone::Neutral,
                                                            {tr("Annuler"), [list, deck] {
                                                                 // The button may be pressed long after the deletion,
                                                                 // so the notifier is checked at that moment.
                                                                 if (list)
                                                                     restoreDeck(list, deck);
                                                             }});
                         });
}

// Only the blank check trims: the text goes on to the import as it was pasted. The empty last
// argument stands for a list that has no file name.
bool DecksViewModel::importText(const QString& text, const QString& format) {
    if (text.trimmed().isEmpty()) {
        MessageQueue::instance()->showError(tr("Colle une liste de deck ou choisis un fichier"));
        return false;
    }
    return startImport(text, format, QString());
}

// The checks run from cheapest to dearest: a cancelled dialog ends silently, then come the path
// and opening, the size, and last the content. True has the same meaning as in startImport.
bool DecksViewModel::importFile(const QUrl& file, const QString& format) {
    if (file.isEmpty())
        return false; // the dialog was cancelled
    const QString path = localFilePath(file);
    QFile in(path);
    if (path.isEmpty() || !in.open(QIODevice::ReadOnly)) {
        MessageQueue::instance()->showError(tr("Impossible de lire ce fichier"));
        return false;
    }
    // Tested before readAll, so an oversized file is never loaded into memory. A file of exactly
    // 4,194,304 bytes still passes, and the message gives the limit as 4.
    if (in.size() > kLargestDeckFile) {
        MessageQueue::instance()->showError(
            tr("Ce fichier est trop gros pour une liste de deck (%1 Mo au plus)")
                .arg(kLargestDeckFile / (1024 * 1024)));
        return false;
    }
    const DecodedText decoded = decodeImportBytes(in.readAll());
    if (decoded.text.trimmed().isEmpty()) {
        MessageQueue::instance()->showError(tr("Ce fichier est vide"));
        return false;
    }
    return startImport(decoded.text, format, QFileInfo(path).fileName());
}

// Common end of both import paths. Returns false without a message when another request holds the
// busy flag; true means the import has started.
bool DecksViewModel::startImport(const QString& text, const QString& format,
                                 const QString& fileName) {
    if (m_busy)
        return false;
    setBusy(true);
    deliverTo<DeckImportResult>(
        this, m_list->importDeck(text, format, fileName),
        [this](std::optional<DeckImportResult> result, QString failure) {
            setBusy(false);
            if (!result) {
                MessageQueue::instance()->showError(failureMessage(failure));
                return;
            }
            // One text per skipped line: the raw line alone when no reason came with it, otherwise
            // both joined by a dash.
            QStringList skipped;
            for (const SkippedLine& line : result->skipped)
                skipped.append(line.reason.isEmpty() ? line.raw
                                                     : tr("%1 — %2").arg(line.raw, line.reason));
            MessageQueue::instance()->show(tr("« %1 » importé : %n carte(s)", nullptr,
                                              int(result->deck.cardCount().value_or(0)))
                                               .arg(result->deck.name()));
            // The dialog lists a dozen lines; the rest is only counted.
            QString listed = skipped.mid(0, 12).join(u'\n');
            // With 15 skipped lines, the text holds the first 12 and an ellipsis, while the
            // signal's count still says 15.
            if (skipped.size() > 12)
                listed += QStringLiteral("\n…");
            emit imported(result->deck.id(), result->deck.name(), int(skipped.size()), listed);
        });
    return true;
}

// Asks the repository directly, since an export changes nothing in the list. The id and format are
// captured so that exportReady can tell which request its text answers.
void DecksViewModel::exportDeck(qint64 id, const QString& format) {
    deliverTo<QString>(this, read(decksRepositoryProvider)->exportDeck(id, format),
                       [this, id, format](std::optional<QString> text, QString failure) {
                           if (text)
                               emit exportReady(id, format, *text);
                           else
                               MessageQueue::instance()->showError(failureMessage(failure));
                       });
}

QUrl DecksViewModel::proposedExportFile(const QString& deckName, const QString& format) const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // The deck's name, without what a file name cannot hold on any of the desktops.
    QString base = deckName;
    // Replaced before trimming, so a tab at either end becomes an underscore instead of vanishing.
    // "Aggro: v2/3" gives "Aggro_ v2_3".
    base.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])")),
                 QStringLiteral("_"));
    base = base.trimmed();
    // An empty name becomes "deck", and ".test" becomes "deck.test", which avoids a file hidden on
    // Unix systems.
    if (base.isEmpty() || base.startsWith(u'.'))
        base = QStringLiteral("deck") + base;
    // Any format other than csv is proposed as plain text.
    const QString suffix = format == u"csv" ? QStringLiteral(".csv") : QStringLiteral(".txt");
    return QUrl::fromLocalFile(folder + u'/' + base + suffix);
}

void DecksViewModel::saveToFile(const QUrl& file, const QString& text) {
    if (file.isEmpty())
        return; // the dialog was cancelled
    const QString path = localFilePath(file);
    // An empty path means the URL does not lead to a local file, so the message quotes the URL
    // instead.
    if (path.isEmpty()) {
        MessageQueue::instance()->showError(failureMessage(
            tr("« %1 » n'est pas un fichier de cet ordinateur").arg(file.toString())));
        return;
    }
    // A value returned here is the failure text; an empty optional means the file was written.
    if (const auto failure = writeWholeFile(path, text.toUtf8())) {
        MessageQueue::instance()->showError(failureMessage(*failure));
        return;
    }
    MessageQueue::instance()->show(tr("Enregistré : %1").arg(path));
}

void DecksViewModel::copyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    MessageQueue::instance()->show(tr("Copié dans le presse-papier"));
}

// Returns nothing to the caller: the new state arrives through the watch set up in the
// constructor.
void DecksViewModel::retry() {
    m_list->reload();
}

} // namespace lumora
