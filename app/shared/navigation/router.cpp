/*
 * Keeps the navigation state: one page stack per shell branch, and a top-level stack that covers
 * the shell while it holds a page. go() and push() run through navigate(), which asks the route
 * table for a redirect, then for a match, and turns the match into a page. pushPage(),
 * pushModal(), pop() and selectTab() change the stacks directly. A change ends with
 * locationChanged, which also refreshes the window title.
 */
#include "shared/navigation/router.h"

#include "core/i18n/translations.h"
#include "core/logging.h"

#include <QCoreApplication>

namespace lumora {

Router::Router(std::shared_ptr<const RouteTable> table, bool signedIn, QObject* parent)
    : QObject(parent)
    , m_table(std::move(table))
    , m_signedIn(signedIn)
    , m_topLevel(new PageStackModel(this)) {
    for (int i = 0; i < m_table->branchCount(); ++i)
        m_branches.push_back(new PageStackModel(this));
    connect(this, &Router::locationChanged, this, &Router::windowTitleChanged);
    connect(Translations::instance(), &Translations::languageChanged, this,
            &Router::windowTitleChanged);
    // Takes the redirect into account like later navigation, so a signed-out start lands on the
    // sign-in page. The stacks must exist by now.
    go(m_table->initialLocation());
}

PageStackModel* Router::branch(int index) const {
    return index >= 0 && index < int(m_branches.size()) ? m_branches[index] : nullptr;
}

PageStackModel* Router::currentStack() const {
    return m_topLevel->isEmpty() && !m_branches.empty() ? m_branches[m_currentBranch] : m_topLevel;
}

QString Router::location() const {
    const PageStackModel* stack = currentStack();
    return stack->isEmpty() ? QString() : stack->top().location;
}

bool Router::canPop() const {
    const bool shellBelow = !m_branches.empty() && !m_branches[m_currentBranch]->isEmpty();
    // A single top-level page can be popped when a shell page lies below it, since that page then
    // shows.
    if (!m_topLevel->isEmpty())
        return m_topLevel->count() > 1 || shellBelow;
    return currentStack()->count() > 1;
}

void Router::go(const QString& location, const QVariant& extra) {
    navigate(location, extra, Mode::Go);
}

void Router::push(const QString& location, const QVariant& extra) {
    navigate(location, extra, Mode::Push);
}

void Router::navigate(const QString& location, const QVariant& extra, Mode mode) {
    // The target goes through this check again, so it must be a location that redirect() lets
    // pass, or the recursion would not end. The extra is dropped, as it came with the refused
    // location.
    if (const auto target = m_table->redirect(location, m_signedIn)) {
        navigate(*target, {}, Mode::Go);
        return;
    }
    const auto match = m_table->match(location);
    const std::optional<StackPage> page = match ? pageFor(*match, extra) : std::nullopt;
    const bool inShell = page && match->route->branch >= 0;
    if (!page)
        qCInfo(lumoraNavigation) << "no page for" << location;

    if (mode == Mode::Push && page) {
        // Over a top-level page even a shell location covers the whole window.
        if (inShell && m_topLevel->isEmpty())
            m_branches[m_currentBranch]->push(*page);
        else
            m_topLevel->push(*page);
    } else if (mode == Mode::Push) {
        m_topLevel->push(notFoundPage(location));
    } else if (inShell) {
        // Builds the whole stack from the location: going to "/decks/12" with parent "/decks"
        // gives two pages. Parents get no extra, which works because findFault() refuses a parent
        // that requires one.
        QList<StackPage> pages;
        for (const QString& step : m_table->parentLocations(*match))
            pages.append(*pageFor(*m_table->match(step), {}));
        pages.append(*page);
        m_topLevel->replaceAll({});
        m_branches[match->route->branch]->replaceAll(std::move(pages));
        // Comes after the branch is filled, so listeners to currentBranchChanged find its new
        // pages.
        setCurrentBranch(match->route->branch);
    } else {
        m_topLevel->replaceAll({page ? *page : notFoundPage(location)});
    }
    emit locationChanged();
}

std::optional<StackPage> Router::pageFor(const RouteMatch& match, const QVariant& extra) const {
    StackPage page{match.location, match.route->screen, match.properties};
    if (const auto& wanted = match.route->extra) {
        // A missing or wrongly typed extra is left out when optional and gives no page when
        // required. The types must be equal; no conversion is tried.
        if (extra.metaType() == wanted->type)
            page.properties.insert(wanted->property, extra);
        else if (wanted->presence == RouteExtra::Presence::Required)
            return std::nullopt;
    }
    return page;
}

StackPage Router::notFoundPage(const QString& location) const {
    return StackPage{location, notFoundScreen, {{QStringLiteral("location"), location}}};
}

StackPage Router::rootPage(int branch) const {
    return *pageFor(*m_table->match(m_table->branchRoot(branch)), {});
}

void Router::pushPage(const QUrl& source, const QVariantMap& properties) {
    PageStackModel* stack = currentStack();
    stack->push(StackPage{location(), source, properties});
    emit locationChanged();
}

// Goes over the whole window, unlike pushPage() in a shell branch, and takes the location below
// it, so the location and title stay as they were.
void Router::pushModal(const QUrl& source, const QVariantMap& properties) {
    const QString here = location();
    m_topLevel->push(StackPage{here, source, properties});
    emit locationChanged();
}

QUrl Router::shownPage() const {
    const PageStackModel* stack = currentStack();
    return stack && !stack->isEmpty() ? stack->top().source : QUrl();
}

QString Router::windowTitle() const {
    const auto match = m_table->match(location());
    const char* title = match ? match->route->title : nullptr;
    const QString page = title ? QCoreApplication::translate("Route", title) : QString();
    return page.isEmpty() ? QStringLiteral("Lumora") : QStringLiteral("Lumora — ") + page;
}

bool Router::pop() {
    if (!canPop())
        return false;
    currentStack()->pop();
    emit locationChanged();
    return true;
}

void Router::selectTab(int index) {
    if (index < 0 || index >= int(m_branches.size()))
        return;
    PageStackModel* stack = m_branches[index];
    // Choosing the current tab again returns it to its root page, while another tab keeps the
    // pages it had.
    if (index == m_currentBranch && !stack->isEmpty())
        stack->truncate(1);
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
