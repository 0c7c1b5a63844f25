#include "features/decks/presentation/screens/deck_detail_view_model.h"

#include "core/logging.h"
#include "core/messages/message_queue.h"
#include "features/decks/data/deck_layout.h"
#include "features/decks/data/decks_providers.h"

#include <QPointer>

namespace lumora {

namespace {

QVariantMap section(const QString& heading, QObject* rows, qsizetype entries, bool sideboard) {
    return {{QStringLiteral("title"), QStringLiteral("%1 (%2)").arg(heading).arg(entries)},
            {QStringLiteral("sideboard"), sideboard},
            {QStringLiteral("rows"), QVariant::fromValue(rows)}};
}

QCoro::Task<> removeAndReload(QPointer<DeckDetailViewModel> page, ProviderContainer* scope,
                              std::shared_ptr<DecksRepository> repository, qint64 deckId,
                              qint64 cardId, bool fromSideboard) {
    QPointer<ProviderContainer> container(scope);
    QString failure;
    try {
        co_await repository->removeCard(deckId, cardId, fromSideboard);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!failure.isNull()) {
        if (page)
            MessageQueue::instance()->showFailure(
                DeckDetailViewModel::tr("Erreur lors de la suppression"), failure,
                [page, container, repository, deckId, cardId, fromSideboard] {
                    if (page)
                        removeAndReload(page, container, repository, deckId, cardId, fromSideboard);
                });
        co_return;
    }
    if (container)
        container->invalidate(deckDetailProvider(deckId));
}

} // namespace

DeckDetailViewModel::DeckDetailViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    for (DeckRows* rows : {&m_commander, &m_mainDeck, &m_sideboard})
        rows->setParent(this);
}

void DeckDetailViewModel::open(qint64 id, std::optional<DeckModel> extra) {
    m_id = id;
    m_extra = std::move(extra);
    m_extraStandsIn = m_extra.has_value();
    m_deckWatch = scope().watch(deckDetailProvider(id), [this] {
        // The handed-over deck stands in for the first load only, whatever its outcome.
        if (!scope().read(deckDetailProvider(m_id)).isLoading())
            m_extraStandsIn = false;
        refreshRows();
        emit deckChanged();
    });
    m_validationWatch =
        scope().watch(deckValidationProvider(id), [this] { emit validationChanged(); });
    refreshRows();
    emit deckChanged();
    emit validationChanged();
}

void DeckDetailViewModel::openFromRoute(double id, const QVariant& extra) {
    std::optional<DeckModel> handedOver;
    if (extra.canConvert<DeckModel>() && !extra.value<DeckModel>().name().isEmpty())
        handedOver = extra.value<DeckModel>();
    open(qint64(id), std::move(handedOver));
}

std::optional<DeckModel> DeckDetailViewModel::shownDeck() const {
    if (!m_deckWatch.isActive())
        return std::nullopt;
    const auto& state = scope().read(deckDetailProvider(m_id));
    if (state.hasValue() && !state.hasError())
        return state.value();
    if (state.hasError() || !m_extraStandsIn)
        return std::nullopt;
    return m_extra;
}

DeckDetailViewModel::Body DeckDetailViewModel::body() const {
    if (!m_deckWatch.isActive())
        return Body::Loading;
    const auto& state = scope().read(deckDetailProvider(m_id));
    if (state.hasError())
        return Body::Error;
    return shownDeck() ? Body::Deck : Body::Loading;
}

QString DeckDetailViewModel::title() const {
    const std::optional<DeckModel> deck = shownDeck();
    return deck ? deck->name() : tr("Deck");
}

QString DeckDetailViewModel::errorText() const {
    if (body() != Body::Error)
        return {};
    return tr("Erreur : %1").arg(scope().read(deckDetailProvider(m_id)).errorText());
}

QString DeckDetailViewModel::format() const {
    const std::optional<DeckModel> deck = shownDeck();
    return deck ? deck->format() : QString();
}

QString DeckDetailViewModel::cardCountText() const {
    const std::optional<DeckModel> deck = shownDeck();
    const qsizetype entries = deck ? deck->cards().value_or(QList<DeckCardModel>()).size() : 0;
    return tr("%n cartes", nullptr, int(entries));
}

QString DeckDetailViewModel::description() const {
    const std::optional<DeckModel> deck = shownDeck();
    return deck ? deck->description().value_or(QString()) : QString();
}

QVariantList DeckDetailViewModel::sections() {
    const std::optional<DeckModel> deck = shownDeck();
    if (!deck)
        return {};
    QVariantList shown;
    if (m_commander.rowCount() > 0)
        shown.append(section(tr("Commandant"), &m_commander, m_commander.rowCount(), false));
    shown.append(section(tr("Maindeck"), &m_mainDeck, m_mainDeck.rowCount(), false));
    if (m_sideboard.rowCount() > 0)
        shown.append(section(tr("Sideboard"), &m_sideboard, m_sideboard.rowCount(), true));
    return shown;
}

void DeckDetailViewModel::refreshRows() {
    const std::optional<DeckModel> deck = shownDeck();
    const DeckSections split = deck ? DeckSections::of(*deck) : DeckSections{};
    m_commander.setRows(split.commander);
    m_mainDeck.setRows(split.mainDeck);
    m_sideboard.setRows(split.sideboard);
}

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

void DeckDetailViewModel::refresh() {
    scope().invalidate(deckDetailProvider(m_id));
    scope().invalidate(deckValidationProvider(m_id));
}

void DeckDetailViewModel::retry() {
    scope().invalidate(deckDetailProvider(m_id));
}

void DeckDetailViewModel::removeCard(qint64 cardId, bool fromSideboard) {
    removeAndReload(this, &scope(), read(decksRepositoryProvider), m_id, cardId, fromSideboard);
}

} // namespace lumora
