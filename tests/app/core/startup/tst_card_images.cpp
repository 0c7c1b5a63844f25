// Card pictures through their provider against a scripted server: each response gets the
// picture of its own address at the requested width, even when answers come back in another
// order, a failure is an error text, and a cancelled request never delivers.
#include "core/startup/image_cache.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

namespace {

// A single flat colour lets one pixel tell which picture arrived. The default size is exactly
// twice 126 x 176, so a request at width 126 halves it without rounding.
QByteArray png(QColor color, QSize size = QSize(252, 352)) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    // The buffer writes into `bytes` through the pointer, and has to be open for writing before
    // the image is saved to it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// `finished` stays false when the wait timed out, which keeps a missing answer apart from one that
// came with an error.
struct Answer {
    QImage image;
    QString error;
    bool finished = false;
};

} // namespace

// Each test builds its own server and provider, so scripted replies do not carry over. The server
// is declared before the provider and the responses, and so is destroyed after them.
class TestCardImages : public QObject {
    Q_OBJECT

    static std::unique_ptr<QQuickImageResponse> request(CardImageProvider& provider,
                                                        const QUrl& url, int width) {
        const QString source = CardImageProvider::sourceFor(url.toString());
        const QString id = source.mid(QStringLiteral("image://card/").size());
        // Height 0 leaves the height to the picture's proportions. The caller owns the returned
        // response, hence the unique_ptr.
        return std::unique_ptr<QQuickImageResponse>(
            provider.requestImageResponse(id, QSize(width, 0)));
    }

    // `spy` is made with the request: an answer may come before the test waits for it.
    static Answer wait(QQuickImageResponse* response, QSignalSpy& spy) {
        Answer answer;
        // QSignalSpy::wait waits for a new signal, so an answer that is already recorded must be
        // checked first or the wait would run its full five seconds and fail.
        if (spy.isEmpty() && !spy.wait(5000))
            return answer;
        answer.finished = true;
        answer.error = response->errorString();
        // The caller owns the factory. It may be null, in which case the image stays null too.
        if (std::unique_ptr<QQuickTextureFactory> factory{response->textureFactory()})
            answer.image = factory->image();
        return answer;
    }

private slots:
    void eachResponseGetsItsOwnPicture() {
        ScriptedHttpServer server;
        // The first asked answers last.
        server.on("GET", "/images/1.png",
                  ScriptedReply::text(png(Qt::red), "image/png").after(300ms));
        server.on("GET", "/images/2.png", ScriptedReply::text(png(Qt::blue), "image/png"));
        CardImageProvider provider({}, 0);
        auto first = request(provider, server.url("/images/1.png"), 126);
        // The spy is attached before the event loop runs again, so the signal cannot slip by
        // unseen.
        QSignalSpy firstDone(first.get(), &QQuickImageResponse::finished);
        auto second = request(provider, server.url("/images/2.png"), 126);
        QSignalSpy secondDone(second.get(), &QQuickImageResponse::finished);
        // Waits for the quick answer first. The red one, held back 300 ms, may come during this
        // wait or after it, and its own spy covers both cases.
        const Answer blue = wait(second.get(), secondDone);
        const Answer red = wait(first.get(), firstDone);
        QVERIFY(red.finished && blue.finished);
        QCOMPARE(red.image.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(blue.image.pixelColor(10, 10), QColor(Qt::blue));
        // Decoded at the width asked for, proportions kept.
        QCOMPARE(red.image.size(), QSize(126, 176));
    }

    // A bitmap is never enlarged (only memory would grow); a drawing is drawn at the width.
    void smallBitmapsKeepTheirSizeDrawingsScale() {
        ScriptedHttpServer server;
        server.on("GET", "/images/small.png",
                  ScriptedReply::text(png(Qt::red, QSize(63, 88)), "image/png"));
        server.on(
            "GET", "/images/card.svg",
            ScriptedReply::text(R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" )"
                                R"(height="70"><rect width="50" height="70" fill="red"/></svg>)",
                                "image/svg+xml"));
        CardImageProvider provider({}, 0);
        auto small = request(provider, server.url("/images/small.png"), 500);
        QSignalSpy smallDone(small.get(), &QQuickImageResponse::finished);
        auto drawing = request(provider, server.url("/images/card.svg"), 500);
        QSignalSpy drawingDone(drawing.get(), &QQuickImageResponse::finished);
        // The request asks for 500, wider than the 63 pixels the bitmap has, and the size comes
        // back unchanged.
        QCOMPARE(wait(small.get(), smallDone).image.size(), QSize(63, 88));
        // From 50 to 500 is a factor of ten, so the height goes from 70 to 700.
        QCOMPARE(wait(drawing.get(), drawingDone).image.size(), QSize(500, 700));
    }

    void failuresAreErrors() {
        ScriptedHttpServer server;
        // The reply succeeds and claims to be a PNG, so the failure has to come from decoding the
        // body.
        server.on("GET", "/images/bad.png", ScriptedReply::text("not a picture", "image/png"));
        CardImageProvider provider({}, 0);
        // No reply is scripted for this path, which makes it the failure of the request itself.
        auto missing = request(provider, server.url("/images/none.png"), 50);
        QSignalSpy missingDone(missing.get(), &QQuickImageResponse::finished);
        auto bad = request(provider, server.url("/images/bad.png"), 50);
        QSignalSpy badDone(bad.get(), &QQuickImageResponse::finished);
        const Answer notFound = wait(missing.get(), missingDone);
        const Answer unreadable = wait(bad.get(), badDone);
        QVERIFY(notFound.finished && !notFound.error.isEmpty());
        QVERIFY(unreadable.finished && unreadable.error.startsWith("Image illisible"));
    }

    void cancelledRequestsStayQuiet() {
        ScriptedHttpServer server;
        server.on("GET", "/images/slow.png",
                  ScriptedReply::text(png(Qt::green), "image/png").after(300ms));
        CardImageProvider provider({}, 0);
        auto response = request(provider, server.url("/images/slow.png"), 50);
        QSignalSpy spy(response.get(), &QQuickImageResponse::finished);
        response->cancel();
        // Twice the scripted delay of 300 ms, long enough for a picture that ignored the cancel to
        // show up.
        UiHarness::settle(600);
        // Quiet, or an error: never the picture.
        if (!spy.isEmpty()) {
            QVERIFY(!response->errorString().isEmpty());
            std::unique_ptr<QQuickTextureFactory> factory{response->textureFactory()};
            QVERIFY(!factory || factory->image().isNull());
        }
        // Gone before its answer: nothing is delivered to it.
        auto gone = request(provider, server.url("/images/slow.png"), 50);
        // Destroyed while its answer is still pending. There is nothing left to compare: the test
        // passes if the late answer, due during the settle below, does not touch the dead object.
        gone.reset();
        UiHarness::settle(600);
    }
};

QTEST_MAIN(TestCardImages)
#include "tst_card_images.moc"
