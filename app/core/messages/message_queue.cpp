/*
 * Shows queued messages through a cycle of two timers: next() moves the front message into
 * m_current and starts m_shown, whose timeout runs finishCurrent(), which starts m_gap, whose
 * timeout runs next() again. The cycle rests when the gap ends on an empty queue, and show() sets
 * it going again. C++ and QML callers share one queue through g_instance.
 */
#include "core/messages/message_queue.h"

#include <QCoreApplication>
#include <QPointer>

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
    // Without this the QML engine could take ownership and delete the queue that C++ callers also
    // use.
    QJSEngine::setObjectOwnership(queue, QJSEngine::CppOwnership);
    return queue;
}

void MessageQueue::show(const QString& text, int durationMs, Tone tone) {
    m_pending.push_back(Message{text, durationMs > 0 ? durationMs : defaultDurationMs, tone});
    emit pendingCountChanged();
    // While a message is up or fading out, the running timer reaches the new one in its turn.
    if (!m_current && !m_gap.isActive())
        next();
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
