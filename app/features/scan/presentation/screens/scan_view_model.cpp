/*
 * Drives two flags from a single-shot timer: capture() sets scanning and starts it, the timeout
 * trades scanning for the result, and scanAgain() clears both.
 */
#include "features/scan/presentation/screens/scan_view_model.h"

namespace lumora {

ScanViewModel::ScanViewModel(QObject* parent)
    : QObject(parent) {
    m_recognition.setSingleShot(true);
    m_recognition.setInterval(defaultRecognitionMs);
    connect(&m_recognition, &QTimer::timeout, this, [this] {
        m_scanning = false;
        m_resultShown = true;
        emit changed();
    });
}

void ScanViewModel::setRecognitionMs(int ms) {
    if (ms == m_recognition.interval())
        return;
    m_recognition.setInterval(ms);
    emit changed();
}

void ScanViewModel::capture() {
    // A second capture would restart the timer and delay the result.
    if (m_scanning)
        return;
    m_scanning = true;
    emit changed();
    m_recognition.start();
}

void ScanViewModel::scanAgain() {
    // Otherwise a pending timeout would show the result after the reset.
    m_recognition.stop();
    m_scanning = false;
    m_resultShown = false;
    emit changed();
}

} // namespace lumora
