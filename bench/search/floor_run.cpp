// The floors: for the grid's frame times, a bare GridView of the app grid's size and cells showing
// plain Images of the same pictures at the same decode size, and nothing else; for the search,
// the time that window takes from a change to the frame showing it.
#include "frame_clock.h"
#include "runs.h"
#include "sample_stats.h"
#include "scrolling.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <cstdio>

namespace bench {

namespace {

// Each line of the description is a key, a space and its values. "geometry 10 90 1200 600" becomes
// numbers["geometry"] = {10, 90, 1200, 600}, so a value is found by its place in the line. The
// urls are kept apart, in file order, one per grid cell.
struct FloorShape {
    QHash<QByteArray, QList<qreal>> numbers; // geometry, cellWidth, sourceSize, ...
    QStringList urls;
};

FloorShape readShape(const QString& path) {
    FloorShape shape;
    QFile file(path);
    // An unreadable file gives an empty shape, which runFloor turns down for its lack of urls.
    if (!file.open(QIODevice::ReadOnly))
        return shape;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype space = line.indexOf(' ');
        // The empty piece after the file's last newline ends up here too.
        if (space < 0)
            continue;
        const QByteArray key = line.left(space);
        // An address is taken whole rather than split at spaces. One with nothing after the space
        // is still added, so the grid keeps a cell for a card without a picture.
        if (key == "url") {
            shape.urls << QString::fromUtf8(line.mid(space + 1));
            continue;
        }
        for (const QByteArray& value : line.mid(space + 1).split(' '))
            shape.numbers[key] << value.toDouble();
    }
    return shape;
}

QByteArray scene(const FloorShape& shape) {
    QByteArray qml = R"(import QtQuick
Item {
    property alias urls: grid.model
    GridView {
        id: grid
        objectName: "floorGrid"
        x: @x; y: @y; width: @width; height: @height
        leftMargin: @leftMargin; rightMargin: @rightMargin; bottomMargin: @bottomMargin
        cellWidth: @cellWidth; cellHeight: @cellHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        delegate: Image {
            required property string modelData
            width: grid.cellWidth - @gap
            height: grid.cellHeight - @gap
            source: modelData
            sourceSize: Qt.size(@sourceWidth, @sourceHeight)
            asynchronous: true
            cache: true
            fillMode: Image.PreserveAspectCrop
            smooth: true
        }
    }
    Rectangle { objectName: "floorMark"; width: 8; height: 8; color: "black" }
}
)";
    const auto value = [&](const char* key, int at = 0) {
        return shape.numbers.value(key).value(at);
    };
    const std::pair<const char*, qreal> values[] = {
        {"x", value("geometry", 0)},
        {"y", value("geometry", 1)},
        {"width", value("geometry", 2)},
        {"height", value("geometry", 3)},
        {"leftMargin", value("leftMargin")},
        {"rightMargin", value("rightMargin")},
        {"bottomMargin", value("bottomMargin")},
        {"cellWidth", value("cellWidth")},
        {"cellHeight", value("cellHeight")},
        {"gap", value("gap")},
        {"sourceWidth", value("sourceSize", 0)},
        {"sourceHeight", value("sourceSize", 1)},
    };
    for (const auto& [name, number] : values)
        qml.replace('@' + QByteArray(name), QByteArray::number(number));
    return qml;
}

} // namespace

int runFloor(const QString& floorFile) {
    const FloorShape shape = readShape(floorFile);
    if (shape.urls.isEmpty() || !shape.numbers.contains("geometry")) {
        std::fprintf(stderr, "no floor description in %s\n", qPrintable(floorFile));
        return 1;
    }
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setGeometry(QRect(10, 10, 1280, 720));
    QQmlComponent component(view.engine());
    component.setData(scene(shape), QUrl(QStringLiteral("qrc:/bench/Floor.qml")));
    QObject* root = component.createWithInitialProperties({{"urls", shape.urls}});
    if (!root) {
        std::fprintf(stderr, "the floor scene did not load: %s\n",
                     qPrintable(component.errorString()));
        return 1;
    }
    view.setContent(component.url(), &component, root);
    FrameClock clock(&view);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view) || !clock.waitForFrameAfter(0, 15000)) {
        std::fprintf(stderr, "the floor window was never drawn\n");
        return 1;
    }
    auto* grid = root->findChild<QQuickItem*>(QStringLiteral("floorGrid"));
    const int last = int(shape.urls.size()) - 1;
    const QPointF centre = grid->mapToScene(QPointF(grid->width() / 2, grid->height() / 2));
    QTest::mouseMove(&view, centre.toPoint());
    settle(1000);

    // What any Qt Quick window pays here for a change to reach the screen: the window system's
    // turn to update it (a timer where there is no vertical sync), the frame's synchronisation
    // and its drawing. Timed like the searches: the frame synchronised after the change.
    auto* mark = root->findChild<QQuickItem*>(QStringLiteral("floorMark"));
    std::vector<double> changes;
    for (int i = 0; mark && i < 20; ++i) {
        settle(300);
        const double at = clock.now();
        mark->setProperty("color", QColor(i % 2 ? Qt::black : Qt::white));
        if (const std::optional<double> shown = clock.frameAfter(clock.mark(), 5000))
            changes.push_back(*shown - at);
    }
    if (!changes.empty())
        put("floor.change.median", median(changes));

    // A first pass, as the app's grid had while it loaded its pages.
    if (!scrollUntil(
            &view, centre, clock, [&] { return showsItem(grid, last); }, 600000))
        return 1;
    QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
    settle(1000);
    const int first = clock.frames();
    if (!scrollUntil(
            &view, centre, clock, [&] { return showsItem(grid, last); }, 600000))
        return 1;
    putFrames("floor", frameFigures(clock.intervals(first, clock.frames())));
    put("floor.rss", residentMiB());
    return 0;
}

} // namespace bench
