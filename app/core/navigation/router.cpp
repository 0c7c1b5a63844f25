/*
 * Keeps the navigation state as one page stack per shell branch plus a top-level stack that covers
 * the shell while it holds a page. `go` and `push` both run through `navigate`, which applies the
 * session redirect, resolves the route, builds the page and changes the stacks. `pushPage`, `pop`
 * and `selectTab` work on the stacks directly. `currentStack` decides which stack counts as
 * visible, and `location` and `canPop` build on it.
 */
#include "core/navigation/router.h"

#include "shared/models/card_model.h"
#include "shared/models/deck_model.h"

namespace lumora {

Router::Router(bool signedIn, QObject* parent)
    : QObject(parent)
    , m_signedIn(signedIn)
    , m_topLevel(new PageStackModel(this)) {
    for (auto& stack : m_branches)
        stack = new PageStackModel(this);
    // Needs the stacks created above. Signed out, the redirect turns this into the login page on
    // the top-level stack, and the branches stay empty.
    go(routes::home);
}

QUrl Router::screenSource(const QString& screen) {
    return QUrl(QStringLiteral("qrc:/Lumora/%1.qml").arg(screen));
}

PageStackModel* Router::branch(int index) const {
    return index >= 0 && index < routes::branchCount ? m_branches[index] : nullptr;
}

PageStackModel* Router::currentStack() const {
    return m_topLevel->isEmpty() ? m_branches[m_currentBranch] : m_topLevel;
}

QString Router::location() const {
    const PageStackModel* stack = currentStack();
    return stack->isEmpty() ? QString() : stack->top().location;
}

bool Router::canPop() const {
    // The last top-level page may go only if the shell has a page to reveal. A login page over
    // empty branches therefore cannot be popped.
    if (!m_topLevel->isEmpty())
        return m_topLevel->count() > 1 || !m_branches[m_currentBranch]->isEmpty();
    return m_branches[m_currentBranch]->count() > 1;
}

void Router::go(const QString& location, const QVariant& extra) {
    navigate(location, extra, Mode::Go);
}

void Router::push(const QString& location, const QVariant& extra) {
    navigate(location, extra, Mode::Push);
}

void Router::navigate(const QString& location, const QVariant& extra, Mode mode) {
    if (const auto target = routes::redirect(location, m_signedIn)) {
        // Recurses once at most: login is accepted when signed out and home when signed in. The
        // original extra is dropped, as it was meant for another page.
        navigate(*target, {}, Mode::Go);
        return;
    }
    const auto match = routes::match(location);
    // Empty for an unknown location, and also for a card detail without its card; both end on the
    // not-found page.
    const std::optional<StackPage> page = match ? pageFor(*match, extra) : std::nullopt;
    const bool inShell = page && match->place == RoutePlace::Shell;

    // A push goes onto the branch in view, whatever branch the route names: pushing "/decks/12"
    // from the collection tab stays in that tab, so going back returns to the collection.
    if (mode == Mode::Push && page) {
        // Over a top-level page even a shell location covers the whole window.
        if (inShell && m_topLevel->isEmpty())
            m_branches[m_currentBranch]->push(*page);
        else
            m_topLevel->push(*page);
    } else if (mode == Mode::Push) {
        m_topLevel->push(notFoundPage(location));
    } else if (inShell) {
        QList<StackPage> pages;
        // Going to "/decks/12" rebuilds its branch as "/decks" then "/decks/12". The steps before
        // the last are branch roots, which need no extra, so both dereferences hold.
        for (const QString& step : match->chain.mid(0, match->chain.size() - 1))
            pages.append(*pageFor(*routes::match(step), {}));
        pages.append(*page);
        m_topLevel->replaceAll({});
        m_branches[match->branch]->replaceAll(std::move(pages));
        setCurrentBranch(match->branch);
    } else {
        m_topLevel->replaceAll({page ? *page : notFoundPage(location)});
    }
    // Sent after the stacks and the branch are settled, so a listener reading `location` gets the
    // new one.
    emit locationChanged();
}

std::optional<StackPage> Router::pageFor(const RouteMatch& match, const QVariant& extra) const {
    StackPage page{match.location, screenSource(match.screen), {}};
    if (match.location == routes::cardDetail) {
        // The type must be exactly CardModel; nothing is converted. The location names no card, so
        // the page cannot be built without it.
        if (extra.metaType() != QMetaType::fromType<CardModel>())
            return std::nullopt;
        page.properties.insert(QStringLiteral("card"), extra);
    } else if (match.screen == QStringLiteral("DeckDetailScreen")) {
        page.properties.insert(QStringLiteral("deckId"), match.deckId);
        // Optional, unlike the card: the id from the path already identifies the deck.
        if (extra.metaType() == QMetaType::fromType<DeckModel>())
            page.properties.insert(QStringLiteral("deck"), extra);
    }
    return page;
}

StackPage Router::notFoundPage(const QString& location) const {
    return StackPage{
        location, screenSource(routes::notFoundScreen), {{QStringLiteral("location"), location}}};
}

StackPage Router::rootPage(int branch) const {
    return *pageFor(*routes::match(routes::branchRoot(branch)), {});
}

void Router::pushPage(const QUrl& source, const QVariantMap& properties) {
    PageStackModel* stack = currentStack();
    // The page has no route of its own and takes the location of the page below it, so `location`
    // reads the same before and after.
    stack->push(StackPage{location(), source, properties});
    emit locationChanged();
}

bool Router::pop() {
    if (!canPop())
        return false;
    currentStack()->pop();
    emit locationChanged();
    return true;
}

void Router::selectTab(int index) {
    if (index < 0 || index >= routes::branchCount)
        return;
    PageStackModel* stack = m_branches[index];
    // Choosing the tab already selected returns it to its root; another tab keeps the pages it
    // had.
    if (index == m_currentBranch && !stack->isEmpty())
        stack->truncate(1);
    // A branch is filled on first use, before it becomes current, so the visible stack has a page
    // to show.
    if (stack->isEmpty())
        stack->push(rootPage(index));
    m_topLevel->replaceAll({});
    setCurrentBranch(index);
    emit locationChanged();
}

void Router::setCurrentBranch(int index) {
    if (index == m_currentBranch)
        return;
    m_currentBranch = index;
    emit currentBranchChanged();
}

} // namespace lumora
