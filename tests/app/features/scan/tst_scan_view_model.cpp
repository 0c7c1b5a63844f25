/*
 * Checks that a capture ends in a shown result after the recognition delay, and that scanning
 * again before then cancels it. The delay is cut from 2000 to 40 ms to keep the tests short.
 */
#include "features/scan/presentation/screens/scan_view_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;

class TestScanViewModel : public QObject {
    Q_OBJECT

private slots:
    void aCaptureShowsTheResultOnceRecognised() {
        ScanViewModel scan;
        QCOMPARE(scan.recognitionMs(), 2000);
        scan.setRecognitionMs(40);
        scan.capture();
        QVERIFY(scan.scanning());
        QVERIFY(!scan.resultShown());
        // A second press while recognising starts nothing new.
        scan.capture();
        QTRY_VERIFY(scan.resultShown());
        QVERIFY(!scan.scanning());
    }

    // "Scanner à nouveau" in the middle of a capture: nothing arrives later.
    void scanningAgainCancelsTheRecognition() {
        ScanViewModel scan;
        scan.setRecognitionMs(40);
        scan.capture();
        scan.scanAgain();
        // Created after scanAgain, so only later signals count. Waiting 120 ms, three times the
        // delay, leaves a late result time to show.
        QSignalSpy changes(&scan, &ScanViewModel::changed);
        QTest::qWait(120);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!scan.scanning());
        QVERIFY(!scan.resultShown());
    }
};

QTEST_GUILESS_MAIN(TestScanViewModel)
#include "tst_scan_view_model.moc"
