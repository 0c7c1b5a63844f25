// labels: e2e
// The card pictures lumora-server draws, rendered as the app renders them (Qt's SVG renderer,
// DejaVu fonts): a name never runs under the mana cost, however long, and a name cut to fit is
// still a valid drawing.
#include "core/api/api_client.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// The columns of the title bar (y 40 to 72) where something darker than the bar is drawn.
std::pair<int, int> inkColumns(const QByteArray& svg) {
    // An unreadable drawing gives {-1, -1}, the same result as a title bar with no dark pixel, so
    // callers need one check for both.
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {-1, -1};
    QImage image(488, 680, QImage::Format_ARGB32);
    // A new QImage has undefined contents; white makes whatever the drawing leaves unpainted count
    // as empty.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    int first = -1;
    int last = -1;
    // Columns go left to right, so first is set once and last ends on the rightmost dark column.
    // One dark pixel settles a column, hence the break. Gaps are ignored: ink in columns 44 and
    // 300 alone gives {44, 300}.
    for (int x = 36; x < 452; ++x)
        for (int y = 40; y < 72; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

class TestCardDrawings : public QObject {
    Q_OBJECT

    LocalServer m_server;

    // Signs in, searches for the card, and downloads the picture of its first printing. A search
    // that times out or finds no exact match returns empty bytes, which the caller's "<svg" check
    // turns into a failure.
    QByteArray drawingOf(const QString& name) {
        // The client has no token storage here, so the token is read from the login reply and set
        // by hand on the search request.
        ApiClient api(ApiConfig{m_server.apiUrl()}, nullptr);
        const auto login = await(api.post(
            "/auth/login", nlohmann::ordered_json{{"email", LocalServer::demoEmail},
                                                  {"password", LocalServer::demoPassword}}));
        const QString token = QString::fromStdString(login.json().at("token").get<std::string>());
        QNetworkAccessManager network;
        // The names contain spaces, commas and slashes, so they must be percent-encoded to survive
        // as one query value.
        QNetworkRequest request(m_server.apiUrl().toString() +
                                "/cards?per_page=5&search=" + QUrl::toPercentEncoding(name));
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        QNetworkReply* reply = network.get(request);
        if (!UiHarness::waitFor([reply] { return reply->isFinished(); }, 10000))
            return {};
        const auto cards = nlohmann::json::parse(reply->readAll().toStdString());
        // A search can return other cards as well; only an identical name among the five requested
        // is accepted.
        for (const auto& card : cards.at("data"))
            if (card.at("name") == name.toStdString()) {
                QNetworkReply* image = network.get(QNetworkRequest(QUrl(QString::fromStdString(
                    card.at("printings").at(0).at("imageUri").get<std::string>()))));
                UiHarness::waitFor([image] { return image->isFinished(); }, 10000);
                return image->readAll();
            }
        return {};
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
    }

    void theNameStaysClearOfTheManaCost_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a short name") << "Goldspan Dragon";
        QTest::newRow("a double-faced card")
            << "Alrund, God of the Cosmos // Hakka, Whispering Raven";
        QTest::newRow("a long name and a long cost")
            << "Nicol Bolas, the Ravager // Nicol Bolas, the Arisen";
        QTest::newRow("the longest name")
            << "Reidane, God of the Worthy // Valkmira, Protector's Shield";
    }
    void theNameStaysClearOfTheManaCost() {
        QFETCH(QString, name);
        const QByteArray svg = drawingOf(name);
        QVERIFY2(svg.startsWith("<svg"), svg.left(200).constData());
        QVERIFY(QSvgRenderer(svg).isValid());
        // The name alone, and the cost alone: where each draws in the title bar.
        static const QRegularExpression cost(
            R"(<text[^>]*text-anchor="end"[^>]*monospace[^<]*</text>)");
        static const QRegularExpression title(R"(<text x="44" y="64"[^<]*</text>)");
        // Each measurement removes the other text first. If either pattern stopped matching, both
        // texts would remain in one measurement and the ranges would overlap, so the gap check
        // would fail rather than pass unnoticed.
        const auto [nameStart, nameEnd] = inkColumns(QString::fromUtf8(svg).remove(cost).toUtf8());
        const auto [costStart, costEnd] = inkColumns(QString::fromUtf8(svg).remove(title).toUtf8());
        // Ink that is found lies at column 36 or beyond, so this rejects only the -1 result.
        // Without it, a missing name would end at -1 and pass the gap check.
        QVERIFY2(nameStart > 0 && costStart > 0, qPrintable(QString::fromUtf8(svg.left(600))));
        // At least six clear columns must separate the two: a name ending at 300 needs a cost
        // starting at 307 or later.
        QVERIFY2(nameEnd + 6 < costStart,
                 qPrintable(QStringLiteral("the name ends at %1, the cost starts at %2")
                                .arg(nameEnd)
                                .arg(costStart)));
        Q_UNUSED(costEnd)
    }
};

QTEST_MAIN(TestCardDrawings)
#include "tst_card_drawings_e2e.moc"
