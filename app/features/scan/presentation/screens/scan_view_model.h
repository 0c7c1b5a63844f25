#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The scan placeholder: a capture pretends to recognise a card for two seconds, then shows the
// sample result. The timer dies with the page, so closing it meanwhile does nothing.
class ScanViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool scanning READ scanning NOTIFY changed)
    Q_PROPERTY(bool resultShown READ resultShown NOTIFY changed)
    // How long the pretend recognition takes (tests shorten it).
    Q_PROPERTY(int recognitionMs READ recognitionMs WRITE setRecognitionMs NOTIFY changed)

public:
    static constexpr int defaultRecognitionMs = 2000;

    explicit ScanViewModel(QObject* parent = nullptr);

    bool scanning() const { return m_scanning; }
    bool resultShown() const { return m_resultShown; }
    int recognitionMs() const { return m_recognition.interval(); }
    void setRecognitionMs(int ms);

    Q_INVOKABLE void capture();
    Q_INVOKABLE void scanAgain();

Q_SIGNALS:
    void changed();

private:
    QTimer m_recognition;
    bool m_scanning = false;
    bool m_resultShown = false;
};

} // namespace lumora
