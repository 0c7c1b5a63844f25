/*
 * Queues short messages and shows them one at a time, with two single-shot timers driving the
 * cycle. `enqueue` records where the user was acting and appends the message; `next` moves the
 * front one to `m_current` and starts `m_shown`; `finishCurrent` empties `m_current` and starts
 * `m_gap`, whose timeout calls `next` again. An event filter on the application keeps the last
 * press up to date for that record.
 */
#include "core/messages/message_queue.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace lumora {

namespace {
QPointer<MessageQueue> g_instance;
}

MessageQueue::MessageQueue(QObject* parent)
    : QObject(parent) {
    if (!g_instance)
        g_instance = this;
    m_shown.setSingleShot(true);
    m_gap.setSingleShot(true);
    m_gap.setInterval(gapMs);
    connect(&m_shown, &QTimer::timeout, this, &MessageQueue::finishCurrent);
    connect(&m_gap, &QTimer::timeout, this, &MessageQueue::next);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool MessageQueue::eventFilter(QObject* watched, QEvent* event) {
    // Limited to windows so that the stored position is in window coordinates; an item's own
    // position would be relative to that item.
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType())
        m_lastPress = static_cast<QMouseEvent*>(event)->position();
    else if (event->type() == QEvent::KeyPress && watched->isWindowType())
        m_lastPress.reset();
    return false;
}

// Where the user was acting: below the last press by a cursor's height, or the focused item.
qreal MessageQueue::currentTargetBottom() const {
    if (m_lastPress)
        return m_lastPress->y() + 24;
    // Asked only when no press is remembered. The content item is ruled out because it spans the
    // window, so its bottom edge would say nothing about the target.
    if (auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow()))
        if (QQuickItem* focused = window->activeFocusItem();
            focused && focused != window->contentItem())
            return focused->mapToScene(QPointF(0, focused->height())).y();
    return -1;
}

MessageQueue::~MessageQueue() {
    if (g_instance == this)
        g_instance = nullptr;
}

MessageQueue* MessageQueue::instance() {
    if (!g_instance)
        g_instance = new MessageQueue(qApp);
    return g_instance;
}

MessageQueue* MessageQueue::create(QQmlEngine*, QJSEngine*) {
    MessageQueue* queue = instance();
    // Every QML engine gets this same object, so none of them may delete it.
    QJSEngine::setObjectOwnership(queue, QJSEngine::CppOwnership);
    return queue;
}

void MessageQueue::show(const QString& text, int durationMs, Tone tone) {
    enqueue(Message{text, durationMs > 0 ? durationMs : defaultDurationMs, tone, {}});
}

void MessageQueue::show(const QString& text, Tone tone, Action action) {
    // The callback decides, not the label: 8000 ms with something to run, 4000 ms without. It is
    // tested before `action` is moved from.
    const int duration = action.run ? actionDurationMs : defaultDurationMs;
    enqueue(Message{text, duration, tone, std::move(action)});
}

void MessageQueue::showFailure(const QString& what, const QString& why,
                               std::function<void()> retry) {
    // Both values go in through one `arg` call, so a "%2" inside `what` stays as it is.
    const QString text = why.isEmpty() ? what : QStringLiteral("%1 : %2").arg(what, why);
    Action action;
    if (retry)
        action = Action{tr("Réessayer"), std::move(retry)};
    show(text, Tone::Error, std::move(action));
}

void MessageQueue::enqueue(Message message) {
    message.targetBottom = currentTargetBottom();
    m_pending.push_back(std::move(message));
    emit pendingCountChanged();
    // Starts the cycle only when idle. During the pause the message waits, and the timeout of
    // `m_gap` picks it up.
    if (!m_current && !m_gap.isActive())
        next();
}

void MessageQueue::runAction() {
    if (!m_current || !m_current->action.run)
        return;
    // Taken first: the action may well queue a message of its own.
    auto run = std::move(m_current->action.run);
    m_shown.stop();
    // Leaves `m_gap` running, so a message queued by `run` waits out the 180 ms pause.
    finishCurrent();
    run();
}

void MessageQueue::clear() {
    m_shown.stop();
    m_gap.stop();
    m_pending.clear();
    m_current.reset();
    emit pendingCountChanged();
    emit currentChanged();
}

void MessageQueue::next() {
    if (m_pending.empty())
        return;
    m_current = std::move(m_pending.front());
    m_pending.pop_front();
    emit pendingCountChanged();
    emit currentChanged();
    m_shown.start(m_current->durationMs);
}

void MessageQueue::finishCurrent() {
    m_current.reset();
    emit currentChanged();
    m_gap.start();
}

} // namespace lumora
