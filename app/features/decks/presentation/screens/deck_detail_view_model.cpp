/*
 * Runs the deck editor: it holds one deck, shows it by board with its charts, verdict and
 * availability, and sends the user's edits to the backend. open watches three providers, and the
 * deck and availability they deliver go through refreshRows into the row models. An edit goes
 * through change, which can show the expected deck at once and record the earlier states for undo,
 * to sendChange, whose answer replaces the guess. m_changes numbers the edits so that a late
 * answer cannot cover a newer one. Once an edit has been answered, a delayed recheck fetches
 * verdict and availability again.
 */
#include "features/decks/presentation/screens/deck_detail_view_model.h"

#include "core/messages/message_queue.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/collection_repository.h"
#include "features/decks/data/deck_list.h"
#include "features/decks/data/decks_providers.h"
#include "features/wishlist/data/wishlist_notifier.h"
#include "features/wishlist/data/wishlist_providers.h"

#include "features/collection/data/card_filter_options.h"
#include "shared/models/card_roles.h"

#include "core/async/delivered.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QPointer>

namespace lumora {

namespace {

constexpr int kMostUndoSteps = 50;

QString boardTitle(const QString& board) {
    if (board == u"commander")
        return DeckDetailViewModel::tr("Commandant");
    if (board == u"sideboard")
        return DeckDetailViewModel::tr("Réserve");
    if (board == u"maybe")
        return DeckDetailViewModel::tr("À l'étude");
    return DeckDetailViewModel::tr("Deck principal");
}

// `deck` with its entries changed by `edit` (which may drop one by returning false).
DeckModel edited(const DeckModel& deck, const std::function<bool(DeckCardModel::Fields&)>& edit) {
    // Works on copies, so the deck passed in stays as it was and can still give the undo its
    // state. A deck without cards comes back with an empty list.
    DeckModel::Fields fields = deck.fields();
    QList<DeckCardModel> entries;
    for (const DeckCardModel& entry : deck.cards().value_or(QList<DeckCardModel>())) {
        DeckCardModel::Fields changed = entry.fields();
        if (edit(changed))
            entries.append(DeckCardModel(std::move(changed)));
    }
    fields.cards = std::move(entries);
    return DeckModel(std::move(fields));
}

// The board and the two flags tell the same thing and must change together; main and maybe clear
// both flags.
void setBoard(DeckCardModel::Fields& entry, const QString& board) {
    entry.board = board;
    entry.isCommander = board == u"commander";
    entry.isSideboard = board == u"sideboard";
}

// The card named `name`: one of that very name (case and accents aside), else the first match.
QCoro::Task<std::optional<CardModel>> cardNamed(std::shared_ptr<CollectionRepository> cards,
                                                QString name) {
    // One page of suggestionCount results is searched, so the very name wins if it is among those,
    // whatever its case. No result gives none, which addFromText turns into an error.
    CardsQuery query;
    query.perPage = DeckDetailViewModel::suggestionCount;
    const Page<CardModel> page = co_await cards->getCards(name, query);
    for (const CardModel& card : page.items) {
        if (QString::compare(card.name(), name, Qt::CaseInsensitive) == 0)
            co_return card;
    }
    if (page.items.isEmpty())
        co_return std::nullopt;
    co_return page.items.first();
}

} // namespace

// The arguments are taken by value and live in this coroutine's frame for the whole wait; that
// includes send, whose captures the inner coroutine still uses. If the page closes meanwhile, the
// request goes on and its outcome is dropped. ticket is the number change gave this edit.
QCoro::Task<> sendChange(QPointer<DeckDetailViewModel> page, quint64 ticket,
                         DeckDetailViewModel::Change send, QString failureText) {
    // Neither an answer nor a failure means the request went through without returning a deck, as
    // a removal does; the deck already on screen then stays.
    std::optional<DeckModel> answer;
    QString failure;
    try {
        answer = co_await send();
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!page)
        co_return;
    if (!failure.isNull()) {
        MessageQueue::instance()->showError(
            DeckDetailViewModel::tr("%1 : %2").arg(failureText, failure));
        // What the backend holds replaces what was shown.
        page->scope().invalidate(deckDetailProvider(page->m_id));
        page->recheckSoon();
        co_return;
    }
    // An answer is shown if no later edit has begun. With edits 7 and 8 sent, m_changes is 8 when
    // the answer to 7 arrives: it is skipped, as it would take edit 8 off the screen, and the
    // answer to 8 is shown.
    if (answer && ticket == page->m_changes)
        page->showDeck(std::move(answer));
    page->recheckSoon();
}

// Puts each card and board back by comparing the wanted state with the current one: equal sends
// nothing, 0 wanted removes, 0 held adds, anything else updates the entry. The requests run one
// after the other and stop at the first failure; those done before it remain.
QCoro::Task<> restoreStates(QPointer<DeckDetailViewModel> page, QList<EntryState> states) {
    if (!page || !page->m_deck)
        co_return;
    const auto repository = page->read(decksRepositoryProvider);
    const qint64 deckId = page->m_id;
    // A change made meanwhile shows over what the undo ends with.
    const quint64 ticket = ++page->m_changes;
    // The comparison runs on this copy, replaced by each answer, so a step sees what the one
    // before it did, new entry ids included. The page's own deck is not touched until the end.
    DeckModel deck = *page->m_deck;
    QString failure;
    try {
        for (const EntryState& wanted : states) {
            const EntryState now = EntryState::in(deck, wanted.cardId, wanted.board);
            if (now == wanted)
                continue;
            if (wanted.quantity == 0) {
                co_await repository->removeFromBoard(deckId, wanted.cardId, wanted.board);
                // A removal answers without a deck, so it is read again for the next comparison.
                deck = co_await repository->getDeck(deckId);
                continue;
            }
            if (now.quantity == 0) {
                DeckCardChoice card;
                card.cardId = wanted.cardId;
                card.printingId = wanted.printingId;
                deck = co_await repository->addCard(deckId, card, wanted.quantity, wanted.board);
                continue;
            }
            qint64 entryId = 0;
            for (const DeckCardModel& entry : deck.cards().value_or(QList<DeckCardModel>()))
                if (entry.card().id() == wanted.cardId && entry.board() == wanted.board)
                    entryId = entry.id();
            json::Json changes = json::Json::object();
            changes["quantity"] = wanted.quantity;
            // Null has to be sent to clear a preferred printing; a key left out would keep the
            // present one.
            changes["printing_id"] =
                wanted.printingId ? json::Json(*wanted.printingId) : json::Json(nullptr);
            deck = co_await repository->updateEntry(deckId, entryId, std::move(changes));
        }
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!page)
        co_return;
    if (!failure.isNull()) {
        MessageQueue::instance()->showError(
            DeckDetailViewModel::tr("Annulation impossible : %1").arg(failure));
        page->scope().invalidate(deckDetailProvider(deckId));
    } else if (ticket == page->m_changes) {
        page->showDeck(deck);
    }
    page->recheckSoon();
}

DeckDetailViewModel::DeckDetailViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent)
    , m_suggestions(cardSearchFetcher(&this->scope()), this) {
    for (EntryRows* rows : {&m_commander, &m_mainDeck, &m_sideboard, &m_maybe})
        rows->setParent(this);
    // The sections are shown in this order, each tied to its board's rows. sections and
    // updateSections cast the objects back to DeckBoardSection, so nothing else may go in this
    // list.
    m_boards = {new DeckBoardSection(QStringLiteral("commander"), &m_commander, this),
                new DeckBoardSection(QStringLiteral("main"), &m_mainDeck, this),
                new DeckBoardSection(QStringLiteral("sideboard"), &m_sideboard, this),
                new DeckBoardSection(QStringLiteral("maybe"), &m_maybe, this)};
    // The titles follow a change of the interface language too (deckChanged comes then).
    connect(this, &DeckDetailViewModel::deckChanged, this, &DeckDetailViewModel::updateSections);
    m_suggestions.setPageSize(suggestionCount);
    m_suggestionDelay.setSingleShot(true);
    m_suggestionDelay.setInterval(suggestionDelayMs);
    // Runs once the typing has paused. A name under two characters clears the suggestions; an
    // unchanged name, as when 3 Forêt becomes 4 Forêt, asks for nothing new.
    connect(&m_suggestionDelay, &QTimer::timeout, this, [this] {
        if (m_pendingName.size() < 2)
            m_suggestions.clearQuery();
        else if (m_suggestions.query() != m_pendingName)
            m_suggestions.replaceQuery(m_pendingName);
    });
    // Each recheckSoon starts the delay anew, so a quick run of edits leads to one recheck after
    // the last.
    m_recheck.setSingleShot(true);
    m_recheck.setInterval(recheckDelayMs);
    connect(&m_recheck, &QTimer::timeout, this, [this] {
        if (m_id == 0)
            return;
        this->scope().invalidate(deckValidationProvider(m_id));
        this->scope().invalidate(deckAvailabilityProvider(m_id));
    });
}

// m_id and m_deck are set before the watches, as the callbacks and refreshRows read them. The deck
// handed over fills the page until the load ends.
void DeckDetailViewModel::open(qint64 id, std::optional<DeckModel> extra) {
    m_id = id;
    m_deck = std::move(extra);
    m_deckWatch = scope().watch(deckDetailProvider(id), [this] {
        const auto& state = scope().read(deckDetailProvider(m_id));
        // What the backend sent replaces what was shown, the handed-over deck included; a
        // failed load shows nothing of the deck.
        if (!state.isLoading() && state.hasError())
            m_deck.reset();
        else if (!state.isLoading() && state.hasValue())
            m_deck = state.value();
        // Reached while loading too, with m_deck unchanged: a refresh keeps the old deck on screen
        // until it ends.
        refreshRows();
        emit deckChanged();
    });
    m_validationWatch =
        scope().watch(deckValidationProvider(id), [this] { emit validationChanged(); });
    m_availabilityWatch = scope().watch(deckAvailabilityProvider(id), [this] {
        const auto& state = scope().read(deckAvailabilityProvider(m_id));
        // A failed load, or one without a value yet, leaves the earlier figures in place.
        if (state.hasValue() && !state.hasError()) {
            m_availability = availabilityByEntry(state.value());
            m_availabilityAnswer = state.value();
            refreshRows();
            emit availabilityChanged();
        }
    });
    const auto& state = scope().read(deckDetailProvider(id));
    if (state.hasValue() && !state.hasError())
        m_deck = state.value();
    refreshRows();
    emit deckChanged();
    emit validationChanged();
}

// Accepts an extra of any kind: a value that is no deck, or a deck without a name, counts as none,
// and the page waits for the load.
void DeckDetailViewModel::openFromRoute(double id, const QVariant& extra) {
    std::optional<DeckModel> handedOver;
    if (extra.canConvert<DeckModel>() && !extra.value<DeckModel>().name().isEmpty())
        handedOver = extra.value<DeckModel>();
    open(qint64(id), std::move(handedOver));
}

// Edits and their answers reach the screen through here. The rows are rebuilt before the signal,
// so its listeners find rows and deck in step.
void DeckDetailViewModel::showDeck(std::optional<DeckModel> deck) {
    m_deck = std::move(deck);
    refreshRows();
    emit deckChanged();
}

// The order of the tests decides: no watch yet is loading, a failure that is not being retried is
// an error, and after that a deck in hand is shown even while it is fetched again.
DeckDetailViewModel::Body DeckDetailViewModel::body() const {
    if (!m_deckWatch.isActive())
        return Body::Loading;
    // A failed load shows its error, even over the deck handed over.
    const auto& state = scope().read(deckDetailProvider(m_id));
    if (state.hasError() && !state.isLoading())
        return Body::Error;
    return m_deck ? Body::Deck : Body::Loading;
}

QString DeckDetailViewModel::title() const {
    return m_deck ? m_deck->name() : tr("Deck");
}

QString DeckDetailViewModel::errorText() const {
    if (body() != Body::Error)
        return {};
    return tr("Erreur : %1").arg(scope().read(deckDetailProvider(m_id)).errorText());
}

QString DeckDetailViewModel::format() const {
    return m_deck ? deckFormatLabel(m_deck->format()) : QString();
}

QString DeckDetailViewModel::cardCountText() const {
    if (!m_deck)
        return tr("%n cartes", nullptr, 0);
    // The sideboard and the cards considered do not count: 1 commander, 99 in the main deck and 15
    // in the sideboard read 100.
    const DeckSections split = DeckSections::of(*m_deck);
    return tr("%n cartes", nullptr,
              int(DeckSections::copies(split.mainDeck) + DeckSections::copies(split.commander)));
}

QString DeckDetailViewModel::description() const {
    return m_deck ? m_deck->description().value_or(QString()) : QString();
}

bool DeckDetailViewModel::isPublic() const {
    return m_deck && m_deck->isPublic();
}

QString DeckDetailViewModel::publicUrl() const {
    return m_deck ? m_deck->publicUrl().value_or(QString()) : QString();
}

QVariantList DeckDetailViewModel::sections() {
    QVariantList shown;
    if (!m_deck)
        return shown;
    for (QObject* object : m_boards) {
        const auto* section = static_cast<DeckBoardSection*>(object);
        if (section->shown())
            shown.append(
                QVariantMap{{QStringLiteral("title"), section->title()},
                            {QStringLiteral("board"), section->board()},
                            {QStringLiteral("rows"), QVariant::fromValue(section->rows())}});
    }
    return shown;
}

// Rebuilds what is drawn from m_deck and m_availability, so it has to run after either changes. No
// deck gives empty rows. The statistics are counted once here, and the chart getters just read
// m_stats.
void DeckDetailViewModel::refreshRows() {
    const DeckSections split = m_deck ? DeckSections::of(*m_deck) : DeckSections{};
    m_stats = m_deck ? DeckStats::of(*m_deck) : DeckStats{};
    const auto rows = [this](const QList<DeckCardModel>& entries) {
        QList<DeckEntryRow> made;
        made.reserve(entries.size());
        for (const DeckCardModel& entry : entries) {
            // An entry the last availability did not know, such as one just added, has none until
            // the recheck.
            const auto known = m_availability.constFind(entry.id());
            made.append({entry, known != m_availability.cend()
                                    ? std::optional<EntryAvailability>(*known)
                                    : std::nullopt});
        }
        return made;
    };
    m_commander.setRows(rows(split.commander));
    m_mainDeck.setRows(rows(split.mainDeck));
    m_sideboard.setRows(rows(split.sideboard));
    m_maybe.setRows(rows(split.maybe));
    updateSections();
}

// Needs the row models already filled, as the copies are added up from them: entries of 4 and 2
// give (6) in the title.
void DeckDetailViewModel::updateSections() {
    for (QObject* object : m_boards) {
        auto* section = static_cast<DeckBoardSection*>(object);
        const auto* shownRows = static_cast<const EntryRows*>(section->rows());
        qint64 copies = 0;
        for (const DeckEntryRow& row : shownRows->records())
            copies += row.entry.quantity();
        // Once there is a deck, its main board is shown even when empty; the other boards appear
        // with their first entry.
        section->update(QStringLiteral("%1 (%2)").arg(boardTitle(section->board())).arg(copies),
                        m_deck && (section->board() == u"main" || shownRows->rowCount() > 0));
    }
}

// The error is tested before the value, so a failed recheck hides the banner even if an earlier
// verdict is still held. With neither error nor value, the check is still running.
DeckDetailViewModel::Banner DeckDetailViewModel::banner() const {
    if (!m_validationWatch.isActive())
        return Banner::Hidden;
    const auto& state = scope().read(deckValidationProvider(m_id));
    if (state.hasError())
        return Banner::Hidden;
    if (!state.hasValue())
        return Banner::Checking;
    return DeckValidation::fromJson(state.value()).complete() ? Banner::Complete : Banner::Problems;
}

namespace {

// A missing or failed validation reads as not valid with empty lists. The banner getters ask
// banner() first, so they come here with a real answer.
DeckValidation validationOf(ProviderContainer& scope, qint64 id) {
    const auto& state = scope.read(deckValidationProvider(id));
    return state.hasValue() && !state.hasError() ? DeckValidation::fromJson(state.value())
                                                 : DeckValidation();
}

} // namespace

QString DeckDetailViewModel::bannerSummary() const {
    return banner() == Banner::Problems ? validationOf(scope(), m_id).summary() : QString();
}

QString DeckDetailViewModel::bannerIllegal() const {
    return banner() == Banner::Problems ? validationOf(scope(), m_id).illegalLine() : QString();
}

QString DeckDetailViewModel::bannerMissing() const {
    return banner() == Banner::Problems ? validationOf(scope(), m_id).missingLine() : QString();
}

QStringList DeckDetailViewModel::bannerProblems() const {
    // The first few: the banner stays short, and the names follow below it.
    return banner() == Banner::Problems ? validationOf(scope(), m_id).problems.mid(0, 6)
                                        : QStringList();
}

namespace {

// Pairs labels and counts by position and stops at the shorter list, so counts that were not
// filled give no bars.
QVariantList bars(const QStringList& labels, const QList<qint64>& counts) {
    QVariantList list;
    for (qsizetype i = 0; i < labels.size() && i < counts.size(); ++i)
        list.append(QVariantMap{{QStringLiteral("label"), labels.at(i)},
                                {QStringLiteral("count"), counts.at(i)}});
    return list;
}

// None for a missing key, a null or a text, so that an unknown amount is not shown as 0; whole
// numbers are accepted too.
std::optional<double> realIn(const json::Json& answer, const char* key) {
    const auto it = answer.find(key);
    return it != answer.end() && it->is_number() ? std::optional<double>(it->get<double>())
                                                 : std::nullopt;
}

} // namespace

QVariantList DeckDetailViewModel::curve() const {
    if (!m_deck)
        return {};
    return bars({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                 QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                 QStringLiteral("7+")},
                m_stats.curve);
}

// Count i takes its name and shade from entry i of filter_options::colors(), so both must keep one
// order. A count past that list's end is the colourless one, drawn in grey.
QVariantList DeckDetailViewModel::colourCounts() const {
    if (!m_deck)
        return {};
    const DeckStats& stats = m_stats;
    QVariantList list;
    const QList<FilterOption>& colours = filter_options::colors();
    for (qsizetype i = 0; i < stats.colours.size(); ++i) {
        const bool colourless = i >= colours.size();
        list.append(QVariantMap{
            {QStringLiteral("label"), colourless ? tr("Incolore") : colours.at(i).text()},
            {QStringLiteral("color"),
             colourless ? QColor(0xFF9E9E9E) : QColor::fromRgba(colours.at(i).color)},
            {QStringLiteral("count"), stats.colours.at(i)}});
    }
    return list;
}

QVariantList DeckDetailViewModel::typeCounts() const {
    if (!m_deck)
        return {};
    // The labels are matched to the counts by position, so they have to keep the order of
    // DeckStats::typeNames().
    return bars({tr("Créatures"), tr("Éphémères"), tr("Rituels"), tr("Artefacts"),
                 tr("Enchantements"), tr("Planeswalkers"), tr("Batailles"), tr("Terrains")},
                m_stats.types);
}

QString DeckDetailViewModel::valueText() const {
    const std::optional<double> value = realIn(m_availabilityAnswer, "valueEur");
    return value ? tr("Valeur : %1").arg(eurosText(*value)) : QString();
}

// Empty while the count is unknown. At 0 the line says that nothing is missing; above it gives the
// count, with the cost if the answer has one and otherwise a note that some prices are lacking.
QString DeckDetailViewModel::missingText() const {
    const auto copies = m_availabilityAnswer.find("missingCopies");
    if (copies == m_availabilityAnswer.end() || !copies->is_number_integer())
        return {};
    const int missing = copies->get<int>();
    if (missing == 0)
        return tr("Rien ne manque à la collection");
    const std::optional<double> cost = realIn(m_availabilityAnswer, "missingCostEur");
    return cost ? tr("Manquantes : %n carte(s), %1", nullptr, missing).arg(eurosText(*cost))
                : tr("Manquantes : %n carte(s), sans prix pour certaines", nullptr, missing);
}

// An unknown count gives false, just as 0 does.
bool DeckDetailViewModel::lacksCopies() const {
    const auto copies = m_availabilityAnswer.find("missingCopies");
    return copies != m_availabilityAnswer.end() && copies->is_number_integer() &&
           copies->get<qint64>() > 0;
}

void DeckDetailViewModel::wishMissing() {
    deliverTo<MissingWished>(
        this, read(decksRepositoryProvider)->wishMissing(m_id),
        [this](std::optional<MissingWished> done, QString failure) {
            if (!done) {
                MessageQueue::instance()->showError(
                    tr("%1 : %2").arg(tr("La wishlist n'a pas été complétée"), failure));
                return;
            }
            // With added and raised both at 0 the wishlist did not change, and the message says
            // so. 3 added and 1 raised give both parts of the other message, 3 and 0 just the
            // first.
            if (done->added == 0 && done->raised == 0)
                MessageQueue::instance()->show(tr("Tout ce qui manque est déjà dans la wishlist"));
            else
                MessageQueue::instance()->show(
                    tr("Wishlist : %n carte(s) ajoutée(s)", nullptr, int(done->added)) +
                    (done->raised > 0
                         ? tr(", %n souhait(s) augmenté(s)", nullptr, int(done->raised))
                         : QString()));
            // The wishlist keeps its own list and figures, which would go on showing the time
            // before this request.
            read(wishlistProvider)->reload();
            scope().invalidate(wishlistStatsProvider);
        });
}

void DeckDetailViewModel::refresh() {
    scope().invalidate(deckDetailProvider(m_id));
    scope().invalidate(deckValidationProvider(m_id));
    scope().invalidate(deckAvailabilityProvider(m_id));
}

// The page's error comes from the deck's load alone, so that is all there is to repeat.
void DeckDetailViewModel::retry() {
    scope().invalidate(deckDetailProvider(m_id));
}

void DeckDetailViewModel::recheckSoon() {
    m_recheck.start();
}

// The newest step is last. A 51st drops the first, so the oldest edit can no longer be undone.
void DeckDetailViewModel::pushUndo(QList<EntryState> before) {
    m_undo.append(std::move(before));
    while (m_undo.size() > kMostUndoSteps)
        m_undo.removeFirst();
    emit undoChanged();
}

// Returns a copy, so the callers can go on using it after change has replaced m_deck. It gives
// none when no deck is held, which is why they may use m_deck once they have an entry.
std::optional<DeckCardModel> DeckDetailViewModel::entry(qint64 entryId) const {
    if (!m_deck)
        return std::nullopt;
    for (const DeckCardModel& entry : m_deck->cards().value_or(QList<DeckCardModel>()))
        if (entry.id() == entryId)
            return entry;
    return std::nullopt;
}

// The common end of the edits. The caller must have read before from m_deck, since showDeck
// replaces it here. An empty before leaves no undo step; without an optimistic deck the screen
// waits for the answer. Raising m_changes makes the answers to earlier edits stale.
void DeckDetailViewModel::change(std::optional<DeckModel> optimistic, QList<EntryState> before,
                                 Change send, QString failureText) {
    if (optimistic)
        showDeck(std::move(optimistic));
    if (!before.isEmpty())
        pushUndo(std::move(before));
    sendChange(this, ++m_changes, std::move(send), std::move(failureText));
}

// For edits to the fields of one entry: edit does to the shown deck what changes asks of the
// backend, and the two must agree or the screen jumps when the answer comes. found has to come
// from entry(), so that m_deck is set.
void DeckDetailViewModel::changeEntry(const DeckCardModel& found,
                                      const std::function<void(DeckCardModel::Fields&)>& edit,
                                      json::Json changes, QString failureText) {
    const qint64 entryId = found.id();
    const DeckModel optimistic = edited(*m_deck, [&](DeckCardModel::Fields& entry) {
        if (entry.id == entryId)
            edit(entry);
        return true;
    });
    const auto repository = read(decksRepositoryProvider);
    const qint64 deckId = m_id;
    change(
        optimistic, {EntryState::in(*m_deck, found.card().id(), found.board())},
        [repository, deckId, entryId,
         changes = std::move(changes)]() -> QCoro::Task<std::optional<DeckModel>> {
            co_return co_await repository->updateEntry(deckId, entryId, changes);
        },
        std::move(failureText));
}

// Each keystroke restarts the delay. Text that does not parse gives an empty name, which clears
// the suggestions when the timer fires.
void DeckDetailViewModel::addTextEdited(const QString& text) {
    const std::optional<CardsToAdd> wanted = CardsToAdd::parse(text);
    m_pendingName = wanted ? wanted->name : QString();
    m_suggestionDelay.start();
}

// True means that the request has started, not that the card is in: success comes as cardAdded, a
// failure as a message. Without a usable suggestion, the typed name is looked up in the catalogue.
bool DeckDetailViewModel::addFromText(const QString& text, const QString& board, int suggestion) {
    const std::optional<CardsToAdd> wanted = CardsToAdd::parse(text);
    if (!wanted || !m_deck) {
        MessageQueue::instance()->showError(
            tr("Écris le nom d'une carte, précédé si besoin du nombre d'exemplaires (1 à 250)"));
        return false;
    }
    std::optional<qint64> chosen;
    QString chosenName = wanted->name;
    // The suggestions lag behind the typing, so the index counts just when they were fetched for
    // this very name; otherwise it could pick a card from an older list.
    if (m_suggestions.query() == wanted->name && suggestion >= 0 &&
        suggestion < m_suggestions.rowCount()) {
        chosen = m_suggestions.records().at(suggestion).id();
        chosenName = m_suggestions.records().at(suggestion).name();
    }
    const auto repository = read(decksRepositoryProvider);
    const auto cards = read(collectionRepositoryProvider);
    const qint64 deckId = m_id;
    const qint64 count = wanted->count;
    const QString name = wanted->name;
    QPointer<DeckDetailViewModel> page(this);
    // The undo's state is read once the card is known.
    Change send = [page, repository, cards, deckId, count, name, chosen,
                   board]() -> QCoro::Task<std::optional<DeckModel>> {
        std::optional<qint64> cardId = chosen;
        if (!cardId) {
            const std::optional<CardModel> found = co_await cardNamed(cards, name);
            if (!found)
                throw std::runtime_error(
                    DeckDetailViewModel::tr("aucune carte « %1 » dans le catalogue")
                        .arg(name)
                        .toStdString());
            cardId = found->id();
        }
        // If the page has closed by now, the card is still added, without an undo step.
        if (page && page->m_deck)
            page->pushUndo({EntryState::in(*page->m_deck, *cardId, board)});
        DeckCardChoice card;
        card.cardId = cardId;
        DeckModel answer = co_await repository->addCard(deckId, card, count, board);
        if (page)
            emit page->cardAdded();
        co_return answer;
    };
    // No deck is shown ahead, as the card may not be known yet, and send pushes the undo step
    // itself, so change gets neither.
    change(std::nullopt, {}, std::move(send), tr("« %1 » n'a pas été ajoutée").arg(chosenName));
    return true;
}

void DeckDetailViewModel::changeQuantity(qint64 entryId, int delta) {
    const std::optional<DeckCardModel> found = entry(entryId);
    if (!found || delta == 0)
        return;
    // Reckoned from the quantity on screen, so quick clicks add up: from 2, two clicks on +1 send
    // 3 and then 4. 1 with -1 gives 0 and removes the entry; 250 with +1 is refused.
    const qint64 quantity = found->quantity() + delta;
    if (quantity <= 0) {
        removeEntry(entryId);
        return;
    }
    if (quantity > 250) {
        MessageQueue::instance()->showError(tr("250 exemplaires au plus par carte"));
        return;
    }
    json::Json changes = json::Json::object();
    changes["quantity"] = quantity;
    changeEntry(
        *found, [quantity](DeckCardModel::Fields& entry) { entry.quantity = quantity; },
        std::move(changes), tr("« %1 » n'a pas changé").arg(found->card().name()));
}

void DeckDetailViewModel::removeEntry(qint64 entryId) {
    const std::optional<DeckCardModel> found = entry(entryId);
    if (!found)
        return;
    const DeckModel optimistic =
        edited(*m_deck, [&](const DeckCardModel::Fields& entry) { return entry.id != entryId; });
    const auto repository = read(decksRepositoryProvider);
    const qint64 deckId = m_id;
    const qint64 cardId = found->card().id();
    const QString board = found->board();
    change(
        optimistic, {EntryState::in(*m_deck, cardId, board)},
        [repository, deckId, cardId, board]() -> QCoro::Task<std::optional<DeckModel>> {
            // Named by card and board, not by entry id. No deck comes back, so the one already
            // shown stays.
            co_await repository->removeFromBoard(deckId, cardId, board);
            co_return std::nullopt;
        },
        tr("« %1 » n'a pas été retirée").arg(found->card().name()));
}

void DeckDetailViewModel::moveEntry(qint64 entryId, const QString& board) {
    const std::optional<DeckCardModel> found = entry(entryId);
    if (!found || found->board() == board)
        return;
    const qint64 cardId = found->card().id();
    // On a board that holds the card already, the copies join that entry.
    bool joined = false;
    // Two passes, since the entry on the target board may come after the moved one, and joined
    // must be settled before the moved one is kept or dropped. Moving 2 copies to a sideboard that
    // holds 1 makes that entry 3 and drops the moved one; with no such entry, the moved one just
    // changes board.
    DeckModel optimistic = edited(*m_deck, [&](DeckCardModel::Fields& entry) {
        if (entry.card.id() == cardId && entry.board == board) {
            entry.quantity += found->quantity();
            joined = true;
        }
        return true;
    });
    optimistic = edited(optimistic, [&](DeckCardModel::Fields& entry) {
        if (entry.id != entryId)
            return true;
        setBoard(entry, board);
        return !joined;
    });
    const auto repository = read(decksRepositoryProvider);
    const qint64 deckId = m_id;
    // Both boards are recorded, as both change. If those 2 copies came from the main deck, the
    // undo finds it at 0 and adds 2, then finds the sideboard at 3 and sets it to 1.
    change(
        optimistic,
        {EntryState::in(*m_deck, cardId, found->board()), EntryState::in(*m_deck, cardId, board)},
        [repository, deckId, entryId, board]() -> QCoro::Task<std::optional<DeckModel>> {
            json::Json changes = json::Json::object();
            changes["board"] = board.toStdString();
            co_return co_await repository->updateEntry(deckId, entryId, std::move(changes));
        },
        tr("« %1 » n'a pas été déplacée").arg(found->card().name()));
}

void DeckDetailViewModel::choosePrinting(qint64 entryId, qint64 printingId) {
    const std::optional<DeckCardModel> found = entry(entryId);
    if (!found)
        return;
    // The menu sends 0 for no preference, which goes out as null.
    const std::optional<qint64> preferred =
        printingId > 0 ? std::optional<qint64>(printingId) : std::nullopt;
    json::Json changes = json::Json::object();
    changes["printing_id"] = preferred ? json::Json(*preferred) : json::Json(nullptr);
    changeEntry(
        *found, [preferred](DeckCardModel::Fields& entry) { entry.printingId = preferred; },
        std::move(changes), tr("L'impression de « %1 » n'a pas changé").arg(found->card().name()));
}

// The values are read back by chooseFromMenu: move:sideboard, printing:12, printing:0 for no
// preference, remove. A new kind of choice needs a branch there.
QVariantList DeckDetailViewModel::entryMenu(qint64 entryId) const {
    const std::optional<DeckCardModel> found = entry(entryId);
    if (!found)
        return {};
    QVariantList menu;
    const auto add = [&menu](const QString& text, const QString& value) {
        menu.append(QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("value"), value}});
    };
    // A commander is offered only in the formats that play one.
    static const QStringList commanderFormats{QStringLiteral("commander"),
                                              QStringLiteral("brawl"),
                                              QStringLiteral("standardbrawl"),
                                              QStringLiteral("oathbreaker"),
                                              QStringLiteral("paupercommander"),
                                              QStringLiteral("predh"),
                                              QStringLiteral("duel")};
    const bool playsCommander = commanderFormats.contains(m_deck->format());
    for (const char* board : {"main", "sideboard", "commander", "maybe"}) {
        if (QLatin1String(board) == QLatin1String("commander") && !playsCommander &&
            found->board() != QLatin1String(board))
            continue;
        if (found->board() != QLatin1String(board))
            add(tr("Vers : %1").arg(boardTitle(QString::fromLatin1(board))),
                QStringLiteral("move:") + QLatin1String(board));
    }
    const QList<PrintingModel>& printings = found->card().printings();
    // A single printing leaves nothing to choose. Clearing the preference is offered when there is
    // one to clear.
    if (printings.size() > 1) {
        for (const PrintingModel& printing : printings) {
            QString text = printing.setCode().toUpper();
            if (printing.collectorNumber())
                text += QStringLiteral(" #") + *printing.collectorNumber();
            if (printing.priceEur())
                text += QStringLiteral(" · ") + eurosText(*printing.priceEur());
            if (found->printingId() == printing.id())
                text = QStringLiteral("✓ ") + text;
            add(tr("Impression %1").arg(text), QStringLiteral("printing:%1").arg(printing.id()));
        }
        if (found->printingId())
            add(tr("Aucune impression préférée"), QStringLiteral("printing:0"));
    }
    add(tr("Retirer du deck"), QStringLiteral("remove"));
    return menu;
}

// 5 and 9 are the lengths of the two prefixes, so move:maybe gives maybe and printing:12 gives 12.
// A value of another form does nothing.
void DeckDetailViewModel::chooseFromMenu(qint64 entryId, const QString& value) {
    if (value == u"remove")
        removeEntry(entryId);
    else if (value.startsWith(u"move:"))
        moveEntry(entryId, value.mid(5));
    else if (value.startsWith(u"printing:"))
        choosePrinting(entryId, value.mid(9).toLongLong());
}

// The step leaves the list before the requests run, so it is not tried again if they fail, and a
// second undo takes the step before it. Restoring pushes no step, so an undo cannot itself be
// undone.
void DeckDetailViewModel::undo() {
    if (m_undo.isEmpty())
        return;
    QList<EntryState> states = m_undo.takeLast();
    emit undoChanged();
    restoreStates(this, std::move(states));
}

// Leaves no undo step. Going private drops the link from the screen at once; going public, the
// link is the backend's to give and comes with its answer.
void DeckDetailViewModel::setPublic(bool makePublic) {
    if (!m_deck || m_deck->isPublic() == makePublic)
        return;
    DeckModel::Fields fields = m_deck->fields();
    fields.isPublic = makePublic;
    if (!makePublic)
        fields.publicUrl.reset();
    const auto repository = read(decksRepositoryProvider);
    const qint64 deckId = m_id;
    change(
        DeckModel(std::move(fields)), {},
        [repository, deckId, makePublic]() -> QCoro::Task<std::optional<DeckModel>> {
            json::Json changes = json::Json::object();
            changes["is_public"] = makePublic;
            co_return co_await repository->updateDeck(deckId, std::move(changes));
        },
        makePublic ? tr("Le deck n'a pas été rendu public")
                   : tr("Le deck n'a pas été rendu privé"));
}

// Without a link nothing happens, and the clipboard keeps what it held.
void DeckDetailViewModel::copyLink() {
    const QString url = publicUrl();
    if (url.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(url);
    MessageQueue::instance()->show(tr("Lien copié : %1").arg(url));
}

} // namespace lumora
