#pragma once

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

namespace lumora {

// The app's transient messages, one at a time: a screen, a sheet or a dialog queues a message
// with `Messages.show(...)` and the root draws it at the bottom of the window, so a message
// survives the page that sent it closing. Each stays its duration (4 s unless the caller says
// otherwise), then the bar fades out and the next one comes.
class MessageQueue : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Messages)
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(lumora::MessageQueue::Tone tone READ tone NOTIFY currentChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY currentChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    // The label of the message's one action ("Réessayer"), empty when it has none.
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY currentChanged)
    // How far down the window the user's target reached when the message came (the point last
    // pressed, or the bottom of the item that had the keyboard focus), in window coordinates;
    // -1 when unknown. The bar goes to the top of the window rather than cover it.
    Q_PROPERTY(qreal targetBottom READ targetBottom NOTIFY currentChanged)

public:
    enum class Tone {
        Neutral, // inverse surface
        Error,   // the error colour
    };
    Q_ENUM(Tone)

    static constexpr int defaultDurationMs = 4000;
    // A message with an action stays longer: the user has to read it and reach the button.
    static constexpr int actionDurationMs = 8000;

    // What a message offers to do (repeat what failed, say).
    struct Action {
        QString label;
        std::function<void()> run;
    };
    // The pause between two messages, while the bar fades out.
    static constexpr int gapMs = 180;

    // No default constructor: QML would prefer it to create() and make an instance per engine.
    explicit MessageQueue(QObject* parent);
    ~MessageQueue() override;
    static MessageQueue* instance();
    static MessageQueue* create(QQmlEngine*, QJSEngine*);

    QString text() const { return m_current ? m_current->text : QString(); }
    Tone tone() const { return m_current ? m_current->tone : Tone::Neutral; }
    bool showing() const { return m_current.has_value(); }
    int durationMs() const { return m_current ? m_current->durationMs : 0; }
    int pendingCount() const { return int(m_pending.size()); }
    QString actionLabel() const { return m_current ? m_current->action.label : QString(); }
    qreal targetBottom() const { return m_current ? m_current->targetBottom : -1; }

    // `durationMs` 0 or less means the default 4 s.
    Q_INVOKABLE void show(const QString& text, int durationMs = 0, Tone tone = Tone::Neutral);
    Q_INVOKABLE void showError(const QString& text, int durationMs = 0) {
        show(text, durationMs, Tone::Error);
    }
    void show(const QString& text, Tone tone, Action action);
    // "<what> : <why>" on the error colour; with `retry`, a "Réessayer" button that runs it.
    void showFailure(const QString& what, const QString& why, std::function<void()> retry = {});
    // Runs the shown message's action, and the message goes.
    Q_INVOKABLE void runAction();
    // Drops what is shown and queued (tests, sign-out).
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void currentChanged();
    void pendingCountChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Message {
        QString text;
        int durationMs;
        Tone tone;
        Action action;
        qreal targetBottom = -1;
    };
    void enqueue(Message message);
    qreal currentTargetBottom() const;
    void next();
    void finishCurrent();

    std::optional<Message> m_current;
    std::deque<Message> m_pending;
    QTimer m_shown;
    QTimer m_gap;
    // The user's last press (window coordinates), or none after a key was typed since.
    std::optional<QPointF> m_lastPress;
};

} // namespace lumora
