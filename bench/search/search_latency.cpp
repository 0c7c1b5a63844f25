/*
 * Puts words into the running app's search and splits the time of each search into parts. For a
 * word, timeSearch() changes the filter, follows the result list's signals and asks the frame
 * clock for the first frame synchronised after the answer. The token read, the request and the
 * decoding are then repeated one at a time, and what they leave of the total is the rest. The
 * repeat has to follow its search, because it reads the filter that search has just set. Figures
 * are printed once all the words have shown their answers.
 */
#include "search_latency.h"

#include "running_app.h"
#include "sample_stats.h"
#include "scrolling.h"

#include "core/api/api_response.h"
#include "core/api/backend_contract.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/storage_providers.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/collection_repository.h"
#include "features/search/presentation/screens/search_view_model.h"
#include "support/await_task.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>

#include <cstdio>
#include <numeric>

namespace bench {

namespace {

using lumora::test::await;
using Json = nlohmann::ordered_json;

// Every word finds cards: words of the demo catalogue's card names, and the words the synthetic
// catalogue builds its names from.
const QStringList demoWords = {"dragon", "fire", "blood", "war",   "night",  "storm", "giant",
                               "sun",    "sea",  "tit",   "light", "knight", "mage",  "moon",
                               "the",    "of",   "ar",    "death", "soul",   "stone"};
const QStringList syntheticWords = {"dragon",    "golem", "of ash",  "ancient", "titan",
                                    "spirit of", "noble", "iron",    "crimson", "frozen",
                                    "jade",      "lunar", "mystic",  "hollow",  "keen",
                                    "blazing",   "dread", "eternal", "gilded",  "obsidian"};

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Answer {
    double ms = 0;
    QByteArray body;
};

// The app's request sent again from outside it: what the server and the loopback cost.
Answer fetch(QNetworkAccessManager& network, const QUrl& url, const QString& token) {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QElapsedTimer timer;
    timer.start();
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Braced initialisers are evaluated left to right, so the time is taken before the body is
    // copied out.
    Answer answer{msSince(timer), reply->readAll()};
    reply->deleteLater();
    return answer;
}

// Parsing the body and decoding every card, as the app does with an answer to GET /cards.
double decodeMs(const QByteArray& body) {
    // The median of five runs keeps one slow run out of the figure: 9, 4, 5, 4 and 4 ms give 4.
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        const lumora::ApiResponse response(200, Json::parse(body.cbegin(), body.cend()));
        if (response.page<lumora::CardModel>().items.isEmpty())
            return 0;
        runs.push_back(msSince(timer));
    }
    return median(runs);
}

// The app's own repository code builds the query, so it follows the app's parameters. It is
// already encoded, hence StrictMode, which does not correct it as the tolerant mode would.
QUrl firstPageUrl(const QUrl& apiUrl, const lumora::CardFilter& filter) {
    const lumora::QueryParams params = lumora::CollectionRepository::cardsQueryParams(
        filter.search(), lumora::cardsQueryFor(filter, 1, false));
    QUrl url(apiUrl.toString() + lumora::endpoints::cards);
    url.setQuery(QString::fromLatin1(params.encoded()), QUrl::StrictMode);
    return url;
}

// One entry per search that showed its answer, at the same index in each list. All are
// milliseconds except rows, a count.
struct Samples {
    std::vector<double> total, server, decode, token, rest, drawn, rows;
};

void putSamples(const Samples& samples) {
    const auto sum = [](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0);
    };
    put("search.count", double(samples.total.size()));
    put("search.total.median", median(samples.total));
    put("search.total.p90", percentile(samples.total, 0.9));
    // Medians of the parts need not add up to the median total, but the sums do: the total's sum
    // less those of server, decode and token is the sum of the rest.
    put("search.total.sum", sum(samples.total));
    put("search.server.median", median(samples.server));
    put("search.server.sum", sum(samples.server));
    put("search.decode.median", median(samples.decode));
    put("search.decode.sum", sum(samples.decode));
    put("search.token.median", median(samples.token));
    put("search.token.sum", sum(samples.token));
    put("search.rest.median", median(samples.rest));
    put("search.drawn.median", median(samples.drawn));
    put("search.rows.median", median(samples.rows));
}

struct Timing {
    double total = 0; // from the filter taking the word to the first frame of its answer
    double drawn = 0; // from the answer's rows being in the list to that frame
};

// How long the filter taking `word` takes to the first frame drawn from its answer.
std::optional<Timing> timeSearch(RunningApp& app, lumora::SearchViewModel* vm,
                                 const QString& word) {
    lumora::PagedListModelBase* results = vm->results();
    // A new filter empties the list first, whatever was loading, and asks for page 1: that is
    // the start. The answer ends the loading; the frame synchronised after that shows it.
    double started = -1;
    double arrivedAt = 0;
    // 0 means no answer yet, which is unambiguous because FrameClock::mark() counts from 1.
    int arrived = 0;
    // Whichever signal comes first sets the start. An empty list has no rows to remove, so then it
    // is the loading turning on.
    const auto begin = [&] {
        if (started < 0)
            started = app.clock->now();
    };
    const auto start = QObject::connect(results, &QAbstractItemModel::rowsAboutToBeRemoved, begin);
    const auto arrival =
        QObject::connect(results, &lumora::PagedListModelBase::loadingChanged, [&] {
            // An end of loading counts only after a start, so one left from earlier work is passed
            // over; later ends do not replace the first.
            if (results->loading()) {
                begin();
            } else if (started >= 0 && arrived == 0) {
                arrivedAt = app.clock->now();
                arrived = app.clock->mark();
            }
        });
    // Text set from code is not a user's edit, for which Qt Quick's text inputs emit textEdited,
    // so the view-model is told directly below.
    if (QQuickItem* field = app.find(QStringLiteral("searchFieldInput")))
        field->setProperty("text", word);
    vm->textEdited(word);
    const bool answered = waitUntil([&] { return arrived != 0; }, 15000);
    // The slots refer to locals of this function, so they must be disconnected before it returns.
    QObject::disconnect(start);
    QObject::disconnect(arrival);
    const std::optional<double> shown =
        answered ? app.clock->frameAfter(arrived, 5000) : std::nullopt;
    // The end of loading does not tell success from failure, so the error text is checked as well.
    if (!shown || !results->errorText().isEmpty())
        return std::nullopt;
    // Started at 1000 ms, answered at 1080 and shown at 1096 gives a total of 96 and 16 drawn.
    return Timing{*shown - started, *shown - arrivedAt};
}

} // namespace

std::optional<int> measureSearches(RunningApp& app, lumora::SearchViewModel* vm, const QUrl& apiUrl,
                                   Vocabulary vocabulary) {
    lumora::PagedListModelBase* results = vm->results();
    const auto store = app.root->container().read(lumora::secureStorageProvider);
    QNetworkAccessManager network;
    const QString token = await(store->getToken()).value_or(QString());
    // An unfiltered request, made for the catalogue's size read at the end. It also keeps the
    // first request on `network` out of the samples.
    const Answer all = fetch(network, firstPageUrl(apiUrl, *lumora::CardFilter::empty()), token);

    Samples samples;
    for (const QString& word : vocabulary == Vocabulary::Demo ? demoWords : syntheticWords) {
        waitUntil([results] { return !results->loading(); }, 15000);
        settle(300);
        const std::optional<Timing> timing = timeSearch(app, vm, word);
        if (!timing) {
            std::fprintf(stderr, "the search \"%s\" did not show its answer: %s\n",
                         qPrintable(word), qPrintable(results->errorText()));
            return std::nullopt;
        }
        samples.total.push_back(timing->total);
        samples.drawn.push_back(timing->drawn);
        samples.rows.push_back(results->count());

        QElapsedTimer timer;
        timer.start();
        await(store->getToken());
        samples.token.push_back(msSince(timer));
        const lumora::CardFilterPtr filter = app.root->container().read(lumora::cardFilterProvider);
        const Answer answer = fetch(network, firstPageUrl(apiUrl, *filter), token);
        samples.server.push_back(answer.ms);
        // These parts come from a second run, so the rest below can come out negative. With 96 ms
        // in total, 40 for the server, 6 for decoding and 1 for the token, it is 49.
        samples.decode.push_back(decodeMs(answer.body));
        // What the search itself spends beside the request: state, QML, layout and drawing.
        samples.rest.push_back(timing->total - samples.server.back() - samples.decode.back() -
                               samples.token.back());
    }
    putSamples(samples);
    const int cards = Json::parse(all.body.cbegin(), all.body.cend())["meta"]["total"].get<int>();
    put("catalogue.cards", cards);
    return cards;
}

} // namespace bench
