// Prints two client figures: how fast a page of cards decodes into records, and how long a whole
// GET /cards takes on loopback, from the request step to decoded records.

#include "core/api/api_client.h"
#include "sample_stats.h"
#include "shared/models/card_model.h"
#include "support/await_task.h"
#include "support/scripted_http_server.h"
#include "support/scripted_token_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lumora;
using Json = nlohmann::ordered_json;

namespace {

// One page therefore carries 20 x 5 = 100 printings and 20 x 5 x 2 = 200 allocations. Changing any
// of these changes the payload, so figures from before and after no longer compare.
constexpr int cardsPerPage = 20;
constexpr int printingsPerCard = 5;
constexpr int allocationsPerPrinting = 2;

// Index 0 has a null sub-collection and the others a named one, so both forms are decoded. Card 9
// with index 1 gives 9 % 7 = 2, hence id 102 and "Classeur 2". Quantities cycle through 1 to 3.
Json allocation(int card, int printing, int index) {
    Json json;
    json["subCollectionId"] = index == 0 ? Json(nullptr) : Json(100 + card % 7);
    json["subCollectionName"] =
        index == 0 ? Json(nullptr) : Json("Classeur " + std::to_string(card % 7));
    json["quantity"] = 1 + (printing + index) % 3;
    return json;
}

Json printing(int card, int index) {
    // Ids stay unique only while a card has at most ten printings: card 3, index 4 gives 34, and
    // card 4 starts at 40.
    const int id = card * 10 + index;
    Json json;
    json["id"] = 50000 + id;
    // The large offset keeps the last group at twelve digits, as in a UUID: 34 becomes
    // 100000000034.
    json["scryfallId"] = "0b3f2c1e-7d4a-4c7e-9a1b-" + std::to_string(100000000000 + id);
    json["setCode"] = "m" + std::to_string(10 + index);
    json["setName"] = "Core Set 20" + std::to_string(10 + index);
    json["rarity"] = index % 2 ? "rare" : "common";
    json["collectorNumber"] = std::to_string(100 + card);
    json["imageUri"] = "https://cards.example.com/normal/front/0/b/0b3f2c1e-7d4a-4c7e-9a1b-" +
                       std::to_string(id) + ".jpg?1562736365";
    json["priceEur"] = 0.25 * (index + 1);
    // Null for the last of the five printings only; the others cost 1.5, 3, 4.5 and 6. Quantity
    // below is null from index 2 on, so optional fields are met both filled and empty.
    json["priceEurFoil"] = index == 4 ? Json(nullptr) : Json(1.5 * (index + 1));
    json["owned"] = index < 2;
    json["quantity"] = index < 2 ? Json(2) : Json(nullptr);
    Json allocations = Json::array();
    for (int a = 0; a < allocationsPerPrinting; ++a)
        allocations.push_back(allocation(card, index, a));
    json["allocations"] = allocations;
    return json;
}

Json card(int index) {
    Json json;
    json["id"] = 1000 + index;
    json["name"] = "Éclair du fléau " + std::to_string(index);
    json["manaCost"] = "{1}{R}{R}";
    json["cmc"] = 3.0;
    json["colors"] = {"R"};
    json["colorIdentity"] = {"R"};
    json["typeLine"] = "Instant — Arcane";
    json["oracleText"] = "Lightning Bolt deals 3 damage to any target. If a creature dealt damage "
                         "this way would die this turn, exile it instead. Draw a card.\n"
                         "Splice onto Arcane {1}{R} (As you cast an Arcane spell, you may reveal "
                         "this card from your hand and pay its splice cost. If you do, add this "
                         "card's effects to that spell.)\nFlashback {3}{R}{R} (You may cast this "
                         "card from your graveyard for its flashback cost. Then exile it.)";
    json["power"] = nullptr;
    json["toughness"] = nullptr;
    json["owned"] = index % 3 == 0;
    Json printings = Json::array();
    for (int p = 0; p < printingsPerCard; ++p)
        printings.push_back(printing(index, p));
    json["printings"] = printings;
    return json;
}

// Builds the page once as UTF-8 text, which both measurements then reuse. The total of 1234 makes
// it look like the first page of a larger result and is not tied to the 20 cards in data.
QByteArray cardPage() {
    Json data = Json::array();
    for (int c = 0; c < cardsPerPage; ++c)
        data.push_back(card(c));
    Json page;
    page["data"] = data;
    page["meta"] = {{"current_page", 1}, {"per_page", cardsPerPage}, {"total", 1234}};
    return QByteArray::fromStdString(page.dump());
}

// Both values are in microseconds, the unit of the samples.
struct Figures {
    double median;
    double p90;
};

Figures summarise(const std::vector<double>& microseconds) {
    return {bench::median(microseconds), bench::percentile(microseconds, 0.9)};
}

// Parsing the text and decoding every record, as a response to GET /cards does.
void decodeFigures(const QByteArray& page) {
    constexpr int iterations = 2000;
    std::vector<double> samples;
    samples.reserve(iterations);
    qsizetype decoded = 0;
    // Runs 2050 rounds and keeps 2000 samples, which is exactly the reserved capacity.
    for (int i = 0; i < iterations + 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        // The response lives until the end of the round, after the sample is taken, so freeing the
        // parsed JSON is not timed. The decoded page is a temporary that dies within the next
        // statement, so freeing it is timed.
        const ApiResponse response(200, Json::parse(page.cbegin(), page.cend()));
        decoded += response.page<CardModel>().items.size();
        if (i >= 50) // the first rounds warm the caches and the allocator
            samples.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    const Figures figures = summarise(samples);
    // For example, 100000 bytes in a median of 1000 us is 100 bytes per microsecond, or 100 MB/s.
    const double megabytesPerSecond = double(page.size()) / figures.median; // bytes/µs = MB/s
    std::printf("decode: %lld bytes, %d cards x %d printings x %d allocations, %d runs\n",
                qlonglong(page.size()), cardsPerPage, printingsPerCard, allocationsPerPrinting,
                iterations);
    // The target is only printed text: no figure is compared with it, and the exit code does not
    // depend on it.
    std::printf("decode: median %.1f us (p90 %.1f us), %.1f MB/s  [target >= 50 MB/s]\n",
                figures.median, figures.p90, megabytesPerSecond);
    // Reading the sum after the loop also keeps the decoded results in use, so the work cannot be
    // dropped as dead code.
    if (decoded == 0)
        std::printf("decode: nothing decoded\n");
}

void roundTripFigures(const QByteArray& page) {
    constexpr int iterations = 300;
    // Declared before the client, so it is destroyed after it and outlives every request.
    test::ScriptedHttpServer server;
    server.on("GET", "/api/v1/cards", test::ScriptedReply::rawJson(page));
    ApiClient client(ApiConfig{server.url()},
                     std::make_shared<test::ScriptedTokenStore>(QStringLiteral("bench-token")));
    const QueryParams query{{"page", 1}, {"per_page", cardsPerPage}, {"q", "éclair"}};

    std::vector<double> samples;
    samples.reserve(iterations);
    for (int i = 0; i < iterations + 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        const ApiResponse response = test::await(client.get("/cards", query));
        const Page<CardModel> cards = response.page<CardModel>();
        // Checked in each round, warm-up included, because timings of a wrong or partial page
        // would mean nothing. A mismatch ends this measurement without printing figures.
        if (cards.items.size() != cardsPerPage) {
            std::printf("round trip: unexpected page of %lld cards\n",
                        qlonglong(cards.items.size()));
            return;
        }
        // The first 20 of 320 requests are left out, which keeps one-time start-up costs out of
        // the figures.
        if (i >= 20)
            samples.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    const Figures figures = summarise(samples);
    std::printf("round trip: GET /cards on loopback to %d decoded cards, %d runs\n", cardsPerPage,
                iterations);
    // Samples are in microseconds, so a round of 1500000 ns is stored as 1500 and printed as 1.500
    // ms.
    std::printf("round trip: median %.3f ms (p90 %.3f ms)  [target < 2 ms median]\n",
                figures.median / 1000.0, figures.p90 / 1000.0);
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before the round trip, since Qt's event loop needs an application object.
    QCoreApplication app(argc, argv);
    const QByteArray page = cardPage();
    decodeFigures(page);
    roundTripFigures(page);
    return 0;
}
