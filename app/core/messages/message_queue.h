#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <deque>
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

public:
    enum class Tone {
        Neutral, // inverse surface
        Error,   // the error colour
    };
    Q_ENUM(Tone)

    static constexpr int defaultDurationMs = 4000;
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

    // `durationMs` 0 or less means the default 4 s.
    Q_INVOKABLE void show(const QString& text, int durationMs = 0, Tone tone = Tone::Neutral);
    Q_INVOKABLE void showError(const QString& text, int durationMs = 0) {
        show(text, durationMs, Tone::Error);
    }
    // Drops what is shown and queued (tests, sign-out).
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void currentChanged();
    void pendingCountChanged();

private:
    struct Message {
        QString text;
        int durationMs;
        Tone tone;
    };
    void next();
    void finishCurrent();

    std::optional<Message> m_current;
    std::deque<Message> m_pending;
    QTimer m_shown;
    QTimer m_gap;
};

} // namespace lumora
