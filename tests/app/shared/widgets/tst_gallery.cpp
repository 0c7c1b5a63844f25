// labels: screenshots
#include "support/ui_harness.h"

#include "core/messages/message_queue.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_controller.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// Antialiasing and blending may move a channel by a step or two.
bool sameColor(const QColor& a, const QColor& b, int tolerance = 3) {
    // Each channel is compared by itself: 100 against 103 passes, 100 against 104 does not. Alpha
    // is left out.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor& c) {
    // Alpha comes first in this form, so opaque red reads #ffff0000.
    return c.name(QColor::HexArgb);
}

} // namespace

// Loads the widget gallery, or a small inline scene, and works its controls with simulated mouse
// and keyboard input, checking properties, signals and drawn pixels. Each test builds its own
// harness in m_ui, and cleanup() drops it after each test function and each data row. The theme
// scope lives for the whole class, so the mode set by one test is still in force in the next. The
// message queue is shared in the same way, which is why cleanup() empties it.
class TestGallery : public QObject {
    Q_OBJECT

private:
    // Starts out light, but the last row of screenshots() leaves it dark. Later tests should
    // therefore read their expected colours from theme() and not assume a mode.
    std::unique_ptr<ThemeScope> m_theme;
    std::unique_ptr<UiHarness> m_ui;

    // Asks the controller anew on each call, so the result follows setMode().
    AppTheme theme() const { return m_theme->controller()->current(); }

    void loadGallery() {
        // Fixed points used by the tests, such as (480, 20) and (10, 10), count on this window
        // size.
        m_ui = std::make_unique<UiHarness>(QSize(960, 980));
        // The gallery shows the error view of a card image on purpose.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot open: file:///nonexistent"));
        // The expected warning has to be announced before the load. Qt Test also fails a test
        // whose announced message does not come, so the gallery must keep its broken card image.
        QVERIFY2(m_ui->load(QUrl::fromLocalFile(QFINDTESTDATA("Gallery.qml"))),
                 qPrintable(m_ui->errors()));
    }

    // Returns null both when no such object exists and when it does not report itself opened in
    // time, so callers need only one check. Waiting for "opened" matters because input sent
    // earlier could meet a popup that is still on its way in.
    QObject* open(const QString& popupName) {
        QObject* popup = m_ui->findObject(popupName);
        if (!popup)
            return nullptr;
        QMetaObject::invokeMethod(popup, "open");
        if (!m_ui->waitFor([popup] { return popup->property("opened").toBool(); }))
            return nullptr;
        return popup;
    }

private slots:
    void initTestCase() { m_theme = std::make_unique<ThemeScope>(ThemeMode::Light); }
    void cleanup() {
        // The scene goes down before the queue is emptied, so the next test starts with neither a
        // window nor a message from this one.
        m_ui.reset();
        MessageQueue::instance()->clear();
    }
    // The scene is already gone here, since cleanup() has run after the last test, so the theme
    // outlives the items drawn with it.
    void cleanupTestCase() { m_theme.reset(); }

    void screenshots_data() {
        QTest::addColumn<ThemeMode>("mode");
        QTest::addColumn<QString>("name");
        QTest::newRow("light") << ThemeMode::Light << QStringLiteral("light");
        QTest::newRow("dark") << ThemeMode::Dark << QStringLiteral("dark");
    }

    // The gallery and its modal parts in both themes, with the colours that the theme promises
    // where they are drawn.
    void screenshots() {
        QFETCH(ThemeMode, mode);
        QFETCH(QString, name);
        // The mode is set before the gallery is loaded, so the scene is built in the theme under
        // test.
        QVERIFY(m_theme->setMode(mode));
        loadGallery();
        QCOMPARE(theme().isDark(), mode == ThemeMode::Dark);
        QTest::qWait(300); // entry animations (indicator, fab shadows) come to rest

        QVERIFY(!m_ui->saveScreenshot("gallery-" + name).isEmpty());

        QQuickItem* button = m_ui->find("filledButton");
        QVERIFY(button);
        // The point has to lie on plain fill, because its colour is compared with the primary
        // colour; near the left edge at half height it keeps away from the middle of the button.
        const QColor buttonPixel = m_ui->pixelAt(button, QPointF(6, button->height() / 2));
        QVERIFY2(sameColor(buttonPixel, theme().scheme().primary()),
                 qPrintable(describe(buttonPixel) + " vs " + describe(theme().scheme().primary())));
        QCOMPARE(button->height(), theme().filledButtonMinHeight());

        QQuickItem* indicator = m_ui->find("navigationIndicator");
        QVERIFY(indicator);
        // The width is animated. Polling until it reaches 64 makes sure that the sample below is
        // taken from the finished shape.
        QTRY_COMPARE(indicator->width(), 64.0);
        const QColor indicatorPixel = m_ui->pixelAt(indicator, QPointF(12, 16));
        QVERIFY2(sameColor(indicatorPixel, theme().navigationIndicator()),
                 qPrintable(describe(indicatorPixel)));

        // The bar is 64 high, so this point lies in its bottom left corner, 4 above the lower
        // edge.
        const QColor barPixel = m_ui->pixelAt(m_ui->find("navigationBar"), QPointF(4, 60));
        QVERIFY2(sameColor(barPixel, theme().barSurface()), qPrintable(describe(barPixel)));

        QVERIFY(open("bottomSheet"));
        QTest::qWait(350);
        QVERIFY(!m_ui->saveScreenshot("gallery-sheet-" + name).isEmpty());
        // Sends the sheet away before the dialog is opened for its own picture.
        m_ui->pressKey(Qt::Key_Escape);

        QObject* dialog = open("confirmDialog");
        QVERIFY(dialog);
        QTest::qWait(300);
        QVERIFY(!m_ui->saveScreenshot("gallery-dialog-" + name).isEmpty());
    }

    // A disabled item takes no focus and hears no keys, so clicks are what is left to ignore.
    void disabledButtonIgnoresClicks() {
        loadGallery();
        QQuickItem* disabled = m_ui->find("disabledButton");
        QQuickItem* enabled = m_ui->find("filledButton");
        // The items are handled as plain QQuickItem, a class without a clicked signal, so the
        // spies here and below name their signals by signature.
        QSignalSpy disabledClicks(disabled, SIGNAL(clicked()));
        QSignalSpy enabledClicks(enabled, SIGNAL(clicked()));

        // click() must return true even here: it tells that the click was sent, not that the
        // button reacted.
        QVERIFY(m_ui->click(disabled));
        QCOMPARE(disabledClicks.count(), 0);
        disabled->forceActiveFocus();
        QVERIFY(!disabled->hasActiveFocus());

        // The counter-check: the same kind of click does count on an enabled button, so the zero
        // above comes from the disabled state.
        QVERIFY(m_ui->click(enabled));
        QCOMPARE(enabledClicks.count(), 1);
    }

    // The spinner of a busy button is made when it turns busy and goes when it is done.
    void busyButtonShowsItsSpinner() {
        loadGallery();
        QQuickItem* button = m_ui->find("busyButton");
        // The spinner is looked up again on each poll, with null tested first, because the item
        // comes and goes and a kept pointer could dangle.
        QTRY_VERIFY(m_ui->find("buttonSpinner") && m_ui->find("buttonSpinner")->isVisible());
        QCOMPARE(m_ui->find("buttonSpinner")->width(), 20.0);
        button->setProperty("busy", false);
        // Null is demanded here, so a spinner that is only hidden would fail.
        QTRY_VERIFY(!m_ui->find("buttonSpinner"));
        button->setProperty("busy", true);
        QTRY_VERIFY(m_ui->find("buttonSpinner") && m_ui->find("buttonSpinner")->isVisible());
    }

    void keyboardActivatesFocusedButton_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("space") << Qt::Key_Space;
        // Qt reports the main Return key and the Enter key of the keypad as different keys, so
        // each needs its row.
        QTest::newRow("return") << Qt::Key_Return;
        QTest::newRow("enter") << Qt::Key_Enter;
    }

    void keyboardActivatesFocusedButton() {
        QFETCH(Qt::Key, key);
        loadGallery();
        QQuickItem* button = m_ui->find("filledButton");
        QSignalSpy clicks(button, SIGNAL(clicked()));
        button->forceActiveFocus(Qt::TabFocusReason);
        // Checked before the key is sent, since a button without focus would not receive it and
        // the failure would look like a missing click.
        QVERIFY(button->hasActiveFocus());
        m_ui->pressKey(key);
        QTRY_COMPARE(clicks.count(), 1);
    }

    void textFieldTakesTypingAndSubmitsOnEnter() {
        loadGallery();
        QQuickItem* field = m_ui->find("emailField");
        QVERIFY(field);
        QSignalSpy accepted(field, SIGNAL(accepted()));
        // The starting state is checked so that the change after the click is known to come from
        // the click.
        QVERIFY(!field->property("floated").toBool());

        QVERIFY(m_ui->click(field));
        QTRY_VERIFY(field->property("floated").toBool());
        m_ui->typeText("jace@ravnica.test");
        QCOMPARE(field->property("text").toString(), QStringLiteral("jace@ravnica.test"));

        // The text is compared before Return is pressed, so a typing failure shows up apart from a
        // submit failure.
        m_ui->pressKey(Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
    }

    void tabMovesFocusBetweenFields() {
        loadGallery();
        // The focus sits on the inner item with the "Input" suffix, whereas "emailField" is the
        // outer one that offers text and accepted().
        QQuickItem* email = m_ui->find("emailFieldInput");
        QQuickItem* password = m_ui->find("passwordFieldInput");
        QVERIFY(email && password);
        email->forceActiveFocus(Qt::TabFocusReason);
        m_ui->pressKey(Qt::Key_Tab);
        QTRY_VERIFY(password->hasActiveFocus());
    }

    void bottomSheetCloses_data() {
        QTest::addColumn<QString>("how");
        // These words select the branch in the test below. Its last branch is a plain else, so any
        // word other than "escape" and "outside" is played as a drag.
        QTest::newRow("escape") << "escape";
        QTest::newRow("tap outside") << "outside";
        QTest::newRow("drag down") << "drag";
    }

    void bottomSheetCloses() {
        QFETCH(QString, how);
        loadGallery();
        QObject* sheet = open("bottomSheet");
        QVERIFY(sheet);
        QTest::qWait(300);

        if (how == "escape") {
            m_ui->pressKey(Qt::Key_Escape);
        } else if (how == "outside") {
            // Half way across the 960 wide window and close to its top, to land above a sheet that
            // sits at the bottom.
            QTest::mouseClick(m_ui->view(), Qt::LeftButton, {}, QPoint(480, 20));
        } else {
            QQuickItem* handle = m_ui->find("bottomSheetHandle");
            QVERIFY(handle);
            // Mouse events take window coordinates, so the point on the handle is mapped out of
            // the handle's own system.
            const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, 16)).toPoint();
            // Drags as far as the window allows and stops 4 short of its lower edge. With a height
            // of 980 and a start at 700 that is 276: the moves go down to 270 and the release
            // comes at 276.
            const int distance = m_ui->view()->height() - start.y() - 4;
            // Makes sure that the drag covers more than a quarter of the sheet's height; a sheet
            // of 300 needs more than 75. On a shorter way the row would say little about closing.
            QVERIFY(distance > sheet->property("height").toReal() / 4);
            QTest::mousePress(m_ui->view(), Qt::LeftButton, {}, start);
            // The movement is sent in small steps with pauses, like a real drag, instead of one
            // jump.
            for (int dy = 10; dy <= distance; dy += 10)
                QTest::mouseMove(m_ui->view(), start + QPoint(0, dy), 5);
            QTest::mouseRelease(m_ui->view(), Qt::LeftButton, {}, start + QPoint(0, distance));
        }
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    void bottomSheetStaysAfterShortDrag() {
        loadGallery();
        QObject* sheet = open("bottomSheet");
        QVERIFY(sheet);
        QTest::qWait(300);
        QQuickItem* handle = m_ui->find("bottomSheetHandle");
        const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, 16)).toPoint();
        QTest::mousePress(m_ui->view(), Qt::LeftButton, {}, start);
        // Six steps of 5 make 30, and the release comes at the same point as the last move.
        for (int dy = 5; dy <= 30; dy += 5)
            QTest::mouseMove(m_ui->view(), start + QPoint(0, dy), 5);
        QTest::mouseRelease(m_ui->view(), Qt::LeftButton, {}, start + QPoint(0, 30));
        // The sheet needs time to slide back: the test asks for an offset of exactly 0, not merely
        // for a sheet that is still visible.
        QTest::qWait(300);
        QVERIFY(sheet->property("visible").toBool());
        QCOMPARE(sheet->property("dragOffset").toReal(), 0.0);
    }

    void confirmDialogAnswers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("expected");
        // Only the yes button answers true; declining and both ways of dismissing the dialog
        // answer false.
        QTest::newRow("yes button") << "yes" << true;
        QTest::newRow("no button") << "no" << false;
        QTest::newRow("escape") << "escape" << false;
        QTest::newRow("tap outside") << "outside" << false;
    }

    void confirmDialogAnswers() {
        QFETCH(QString, how);
        QFETCH(bool, expected);
        loadGallery();
        QObject* dialog = open("confirmDialog");
        QVERIFY(dialog);
        // The spy is in place before the dialog is acted on, so an answer given at once is counted
        // too.
        QSignalSpy answered(dialog, SIGNAL(answered(bool)));
        QTest::qWait(250);

        if (how == "yes")
            QVERIFY(m_ui->click("confirmDialogYes"));
        else if (how == "no")
            QVERIFY(m_ui->click("confirmDialogNo"));
        else if (how == "escape")
            m_ui->pressKey(Qt::Key_Escape);
        else
            QTest::mouseClick(m_ui->view(), Qt::LeftButton, {}, QPoint(10, 10));

        QTRY_COMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().toBool(), expected);
        // The poll above stops at the first answer. This pause gives a second one, for instance
        // from the dialog closing after a button was pressed, the time to show up and fail the
        // test.
        QTest::qWait(200);
        QCOMPARE(answered.count(), 1);
    }

    void messageBarShowsQueuedMessagesInTurn() {
        loadGallery();
        MessageQueue* queue = MessageQueue::instance();
        queue->show("Premier", 1000);
        queue->show("Second", 1000);
        QCOMPARE(queue->text(), QStringLiteral("Premier"));
        // The message on display is not counted as pending, so two calls leave one waiting.
        QCOMPARE(queue->pendingCount(), 1);
        QQuickItem* text = m_ui->find("messageBarText");
        QVERIFY(text);
        QTRY_VERIFY(text->isVisible() && text->property("text").toString() == "Premier");

        // The poll's default limit of five seconds leaves ample room for the 1000 ms of the first
        // message.
        QTRY_COMPARE(queue->text(), QStringLiteral("Second"));
        QCOMPARE(queue->pendingCount(), 0);
        QTRY_VERIFY(text->property("text").toString() == "Second");
        // The queue and the drawn bar are polled one after the other, as the bar may leave the
        // screen later than the queue falls silent.
        QTRY_VERIFY(!queue->showing());
        QTRY_VERIFY(!m_ui->find("messageBarSurface")->isVisible());
    }

    void messageBarDefaultsToFourSeconds() {
        loadGallery();
        MessageQueue* queue = MessageQueue::instance();
        queue->show("Copié");
        QCOMPARE(queue->durationMs(), 4000);
        // Brackets the default from both sides: after 3000 ms the message must still be there, and
        // within 2000 ms more it must be gone, which puts the 4000 ms in between.
        QTest::qWait(3000);
        QCOMPARE(queue->text(), QStringLiteral("Copié"));
        QTRY_VERIFY_WITH_TIMEOUT(!queue->showing(), 2000);
    }

    void messageBarShowsErrorsOnTheErrorColour() {
        loadGallery();
        MessageQueue::instance()->showError("Erreur", 5000);
        QQuickItem* surface = m_ui->find("messageBarSurface");
        QVERIFY(surface);
        // The long duration keeps the message up while colour and opacity are polled. The expected
        // colour is read from the current theme, which an earlier test may have left dark.
        QTRY_COMPARE(surface->property("color").value<QColor>(), theme().scheme().error());
        QTRY_COMPARE(surface->property("opacity").toDouble(), 1.0);
    }

    void segmentedButtonReportsChoiceWithoutMovingItself() {
        loadGallery();
        QQuickItem* modes = m_ui->find("themeModes");
        QVERIFY(modes);
        // Kept because the control only reports the choice: activated carries the new index, while
        // currentIndex stays as it was until someone else sets it.
        const int before = modes->property("currentIndex").toInt();
        QSignalSpy activated(modes, SIGNAL(activated(int)));
        // Parts are named after the control plus an index, so "themeModes_2" must report 2.
        QVERIFY(m_ui->click("themeModes_2"));
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().toInt(), 2);
        QCOMPARE(modes->property("currentIndex").toInt(), before);
    }

    // A button's tooltip is only made once the pointer rests on it; it opens after the hover
    // delay with the button's text and goes when the pointer leaves.
    void iconButtonToolTipOpensOnHover() {
        loadGallery();
        QQuickItem* button = m_ui->find("favoriteButton");
        QVERIFY(button);
        // Tells whether the tooltip is drawn by searching the scene for a visible text item with
        // its words. The class is tested too, since another item, such as the button, may carry
        // the same text property.
        const auto tipShown = [this] {
            // A lambda cannot call itself by name, so it is held in a std::function that it
            // captures by reference.
            std::function<bool(QQuickItem*)> walk = [&](QQuickItem* item) {
                if (item->isVisible() &&
                    item->property("text").toString() == QStringLiteral("Retirer de la wishlist") &&
                    item->inherits("QQuickText"))
                    return true;
                const QList<QQuickItem*> children = item->childItems();
                return std::any_of(children.begin(), children.end(), walk);
            };
            return walk(m_ui->view()->contentItem());
        };
        // Without this check, a text that was there from the start would pass for the tooltip.
        QVERIFY(!tipShown());
        QTest::mouseMove(
            m_ui->view(),
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        // This short pause gives the lower bound of the delay, and the 3000 ms wait below gives
        // the upper one.
        UiHarness::settle(100);
        QVERIFY2(!tipShown(), "the tooltip waits for the hover delay");
        QVERIFY(UiHarness::waitFor(tipShown, 3000));
        QVERIFY(!m_ui->saveScreenshot("gallery-icon-button-tooltip").isEmpty());
        // A move to the corner takes the pointer off the button, which has to end the tooltip.
        QTest::mouseMove(m_ui->view(), QPoint(2, 2));
        QVERIFY(UiHarness::waitFor([&] { return !tipShown(); }, 3000));
    }

    void navigationBarActivatesDestination() {
        loadGallery();
        QQuickItem* bar = m_ui->find("navigationBar");
        QSignalSpy activated(bar, SIGNAL(activated(int)));
        // The suffix is the index of the destination, so the signal must carry 3.
        QVERIFY(m_ui->click("navigationBar_3"));
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().toInt(), 3);
        QCOMPARE(bar->height(), 64.0);
    }

    // A chip is as wide selected as not: its neighbours never move.
    void filterChipToggles() {
        loadGallery();
        QQuickItem* chip = m_ui->find("whiteChip");
        // The gallery shows this chip selected, so the click has to turn it off; the expected
        // values below depend on that.
        QVERIFY(chip->property("selected").toBool());
        QList<QRectF> before;
        // The parent's children include the chip itself, so its own size and position are compared
        // along with those of its neighbours.
        for (QQuickItem* sibling : chip->parentItem()->childItems())
            before.append(QRectF(sibling->position(), sibling->size()));
        QSignalSpy toggled(chip, SIGNAL(toggled(bool)));
        QVERIFY(m_ui->click(chip));
        QCOMPARE(chip->property("selected").toBool(), false);
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.first().first().toBool(), false);
        // A layout change would take effect only after the click returns, so the scene gets a
        // moment before it is measured again.
        UiHarness::settle(50);
        QList<QRectF> after;
        for (QQuickItem* sibling : chip->parentItem()->childItems())
            after.append(QRectF(sibling->position(), sibling->size()));
        QCOMPARE(after, before);
    }

    // The bar never covers what the user just acted on: a press near the bottom puts it at the
    // top, one higher up at the bottom. Its action runs once, and the message goes.
    void messageBarStaysOffTheTargetAndRunsItsAction() {
        loadGallery();
        QQuickItem* surface = m_ui->find("messageBarSurface");
        const int height = m_ui->view()->height();
        // The press has to come before the message, because the bar chooses its side by where the
        // user last pressed.
        QVERIFY(m_ui->click("navigationBar_3"));
        int retries = 0;
        // The action refers to the local counter, so the message must be gone before this function
        // ends; the wait for the queue further down sees to that.
        MessageQueue::instance()->showFailure("Non enregistré", "réseau indisponible",
                                              [&] { ++retries; });
        QTRY_COMPARE(surface->property("opacity").toDouble(), 1.0);
        // Compared with half the window height, so the exact margin of the bar does not matter.
        QVERIFY2(surface->mapToScene(QPointF(0, 0)).y() < height / 2, "the bar is at the top");
        QVERIFY(m_ui->find("messageBarAction")->isVisible());
        QVERIFY(m_ui->click("messageBarAction"));
        QCOMPARE(retries, 1);
        QTRY_VERIFY(!MessageQueue::instance()->showing());

        // A press near the top sets up the opposite case.
        QTest::mouseClick(m_ui->view(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        MessageQueue::instance()->show("Copié");
        QTRY_COMPARE(surface->property("opacity").toDouble(), 1.0);
        QTRY_VERIFY2(surface->mapToScene(QPointF(0, 0)).y() > height / 2, "the bar is below");
        // show() passes no action, so the button of the previous message must have gone.
        QVERIFY(!m_ui->find("messageBarAction")->isVisible());
    }

    // Screen readers and UI automation read these names; icon-only controls take their tooltip.
    void controlsCarryAccessibleNames_data() {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("filled button") << "filledButton"
                                       << "Se connecter";
        QTest::newRow("icon button") << "favoriteButton"
                                     << "Retirer de la wishlist";
        QTest::newRow("icon-only fab") << "fab"
                                       << "Scanner une carte";
        QTest::newRow("extended fab") << "extendedFab"
                                      << "Nouvelle";
        QTest::newRow("text field") << "emailFieldInput"
                                    << "Email";
        // Parts of a composite control are looked up by index, and each must have a name of its
        // own.
        QTest::newRow("navigation destination") << "navigationBar_0"
                                                << "Accueil";
        QTest::newRow("segment") << "themeModes_1"
                                 << "Clair";
        QTest::newRow("chip") << "whiteChip"
                              << "Blanc";
    }

    void controlsCarryAccessibleNames() {
        QFETCH(QString, objectName);
        QFETCH(QString, expected);
        loadGallery();
        QQuickItem* item = m_ui->find(objectName);
        QVERIFY(item);
        // An attached property is not found by a plain property() call. QQmlProperty resolves
        // "Accessible" through the imports of the item's QML context, so that context has to be
        // passed along.
        const QQmlProperty name(item, QStringLiteral("Accessible.name"), qmlContext(item));
        QVERIFY(name.isValid());
        QCOMPARE(name.read().toString(), expected);
    }

    void pullingPastThresholdAsksForRefresh_data() {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("expectedRefreshes");
        // One distance lies on either side of the point where a pull counts, and the expected
        // number is that of refresh signals.
        QTest::newRow("short pull") << 40 << 0;
        QTest::newRow("long pull") << 260 << 1;
    }

    void pullingPastThresholdAsksForRefresh() {
        QFETCH(int, distance);
        QFETCH(int, expectedRefreshes);
        // Uses a small scene of its own: a list at its very top, so that dragging down pulls
        // instead of scrolling. Its 40 rows of 40 make 1600, more than the 600 high window.
        m_ui = std::make_unique<UiHarness>(QSize(400, 600));
        QVERIFY2(m_ui->loadInline(R"(
            import QtQuick
            import Lumora.Kit
            Item {
                PullToRefresh {
                    objectName: "pull"
                    anchors.fill: parent
                    ListView {
                        anchors.fill: parent
                        model: 40
                        delegate: Text { required property int index; height: 40; text: "Ligne " + index }
                    }
                }
            })"),
                 qPrintable(m_ui->errors()));
        QQuickItem* pull = m_ui->find("pull");
        QVERIFY(pull);
        QSignalSpy refreshes(pull, SIGNAL(refresh()));

        const QPoint start(200, 100);
        QTest::mousePress(m_ui->view(), Qt::LeftButton, {}, start);
        // Moves in steps of 8: a distance of 40 takes five moves, while 260 is moved to 256 and
        // released at 260.
        for (int dy = 8; dy <= distance; dy += 8)
            QTest::mouseMove(m_ui->view(), start + QPoint(0, dy), 10);
        QTest::mouseRelease(m_ui->view(), Qt::LeftButton, {}, start + QPoint(0, distance), 10);
        // Leaves time for a late signal, so that a wrong refresh after the short pull or a second
        // one after the long pull is counted.
        QTest::qWait(100);
        QCOMPARE(refreshes.count(), expectedRefreshes);
    }

    // A list whose rows start below a top margin is at rest, not pulled.
    void listWithTopMarginAtRestShowsNoPull() {
        m_ui = std::make_unique<UiHarness>(QSize(400, 600));
        QVERIFY2(m_ui->loadInline(R"(
            import QtQuick
            import Lumora.Kit
            Item {
                PullToRefresh {
                    objectName: "pull"
                    anchors.fill: parent
                    ListView {
                        anchors.fill: parent
                        topMargin: 12
                        model: 40
                        delegate: Text { required property int index; height: 40; text: "Ligne " + index }
                    }
                }
            })"),
                 qPrintable(m_ui->errors()));
        UiHarness::settle();
        // With a top margin of 12 a list rests at contentY -12. A pull worked out from contentY
        // alone would read 12 here instead of 0.
        QCOMPARE(m_ui->find("pull")->property("pull").toReal(), 0.0);
        QVERIFY(!m_ui->find("pullToRefreshIndicator")->isVisible());
    }

    void responsiveCenterCapsWidth_data() {
        QTest::addColumn<int>("parentWidth");
        QTest::addColumn<qreal>("maxWidth");
        QTest::addColumn<qreal>("expectedWidth");
        QTest::addColumn<qreal>("expectedX");
        // The width is the smaller of window and cap, and x is half of what remains: (1000 - 420)
        // / 2 = 290, (800 - 480) / 2 = 160, (1280 - 900) / 2 = 190. Without spare room x is 0.
        QTest::newRow("narrower than the cap") << 300 << 420.0 << 300.0 << 0.0;
        QTest::newRow("exactly the cap") << 420 << 420.0 << 420.0 << 0.0;
        QTest::newRow("wider, login") << 1000 << 420.0 << 420.0 << 290.0;
        QTest::newRow("wider, sheet") << 800 << 480.0 << 480.0 << 160.0;
        QTest::newRow("wider, lists") << 1280 << 900.0 << 900.0 << 190.0;
        QTest::newRow("narrower, lists") << 412 << 900.0 << 412.0 << 0.0;
    }

    void responsiveCenterCapsWidth() {
        QFETCH(int, parentWidth);
        QFETCH(qreal, maxWidth);
        QFETCH(qreal, expectedWidth);
        QFETCH(qreal, expectedX);
        m_ui = std::make_unique<UiHarness>(QSize(parentWidth, 600));
        // The cap differs per row, so the scene is pieced together around the number. The second
        // literal opens with a line break, which ends the maxWidth line before the Rectangle
        // starts.
        const QByteArray qml = QByteArrayLiteral(R"(
            import QtQuick
            import Lumora.Kit
            Item {
                ResponsiveCenter {
                    objectName: "center"
                    maxWidth: )") +
                               QByteArray::number(maxWidth) + QByteArrayLiteral(R"(
                    Rectangle { objectName: "content"; width: parent.width; implicitHeight: 200 }
                }
            })");
        QVERIFY2(m_ui->loadInline(qml), qPrintable(m_ui->errors()));
        QQuickItem* content = m_ui->find("content");
        QVERIFY(content);
        // Mapped to the scene, so the offsets of the items around the content are included. Its
        // height is 200, which leaves (600 - 200) / 2 = 200 above it.
        const QPointF topLeft = content->mapToScene(QPointF(0, 0));
        QCOMPARE(content->width(), expectedWidth);
        QCOMPARE(topLeft.x(), expectedX);
        // Vertically centred in the 600 high window.
        QCOMPARE(topLeft.y(), 200.0);
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
