// The card detail's printing tiles: what they draw from the record (colours, set line, price),
// ownership through the owned overlay, and the copies a tile knows of — from the record, from
// the sheet's "Terminé", and read back when the tile's own toggle owns the printing.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/collection/presentation/widgets/printing_tile_state.h"
#include "support/card_records.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// Takes the record by value and rebuilds it from a copy of its fields, so a test changes the
// copies alone and the record passed in keeps its own.
PrintingModel withCopies(PrintingModel printing, QList<AllocationModel> allocations) {
    PrintingModel::Fields fields = printing.fields();
    fields.allocations = std::move(allocations);
    return PrintingModel(std::move(fields));
}

// nullopt stands for copies outside any sub-collection; a number places them in that one.
AllocationModel copies(std::optional<qint64> subCollection, qint64 quantity) {
    return AllocationModel({.subCollectionId = subCollection, .quantity = quantity});
}

// Tiles are built on &scope, so each test declares the rig first: locals are destroyed in reverse
// order and the tiles go before the container they point to.
struct Rig {
    Rig() {
        // The address comes from the running server, so the override is made in the constructor
        // body, once both members exist, and before a tile can read the client.
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        // Scripted for every test so that a request for the stats gets an answer; no check here
        // depends on it.
        server.on("GET", "/api/v1/cards/stats", ScriptedReply::json({{"owned", 1}}));
    }
    std::unique_ptr<PrintingTileState> tile(const PrintingModel& printing) {
        auto state = std::make_unique<PrintingTileState>(&scope);
        // The card holds the very printing given to the tile, so the two records agree from the
        // start.
        state->setCard(card(1, {printing}));
        state->setPrinting(printing);
        return state;
    }
    ScriptedHttpServer server;
    ProviderContainer scope;
};

} // namespace

class TestPrintingTiles : public QObject {
    Q_OBJECT

private slots:
    // Letters match by case: "w" misses white (0xFFF9FAF4) and gets the grey that "C" has.
    // Rarities match by case too, but their fallback 0xFF9E9E9E differs from the grey of "common",
    // so an unknown rarity can be told from a common one.
    void colours() {
        const QList<std::pair<QString, QRgb>> mana{
            {"W", 0xFFF9FAF4}, {"U", 0xFF1E6DB5}, {"B", 0xFF21201F}, {"R", 0xFFD3202A},
            {"G", 0xFF2D7346}, {"C", 0xFF888888}, {"w", 0xFF888888}};
        for (const auto& [letter, colour] : mana)
            QCOMPARE(CardDetailFormat::manaColor(letter).rgba(), colour);
        const QList<std::pair<QString, QRgb>> rarities{
            {"common", 0xFF888888}, {"uncommon", 0xFF9FBDCA}, {"rare", 0xFFCFAF52},
            {"mythic", 0xFFE36A1E}, {"Rare", 0xFF9E9E9E},     {"special", 0xFF9E9E9E},
            {"", 0xFF9E9E9E}};
        for (const auto& [rarity, colour] : rarities)
            QCOMPARE(CardDetailFormat::rarityColor(rarity).rgba(), colour);
    }

    void texts() {
        QCOMPARE(CardDetailFormat::priceText(2.5), QString("2.50 €"));
        QCOMPARE(CardDetailFormat::priceText(10), QString("10.00 €"));
        // 0.015 has no exact binary form and is stored slightly below that value, so two decimals
        // give 0.01 and not 0.02.
        QCOMPARE(CardDetailFormat::priceText(0.015), QString("0.01 €"));
        // An invalid QVariant and one holding nullptr both mean no price, and give an empty text
        // rather than "0.00 €".
        QCOMPARE(CardDetailFormat::priceText(QVariant()), QString());
        QCOMPARE(CardDetailFormat::priceText(QVariant::fromValue(nullptr)), QString());
        QCOMPARE(CardDetailFormat::setLine("khm", "139"), QString("KHM · #139"));
        // Without a number the separator goes as well, leaving just the upper-cased code.
        QCOMPARE(CardDetailFormat::setLine("khm", QVariant::fromValue(nullptr)), QString("KHM"));
    }

    void copiesFromTheRecordAndTheSheet() {
        Rig rig;
        auto tile = rig.tile(withCopies(printing(10, true), {copies(std::nullopt, 2)}));
        QVERIFY(tile->owned());
        QCOMPARE(tile->total(), 2);
        QVERIFY(!tile->hasSubCollection());
        // Created after the tile has its printing, so it counts the signals of applyAllocations
        // alone.
        QSignalSpy changed(tile.get(), &PrintingTileState::allocationsChanged);
        // The list replaces the copies instead of adding to them: 1 + 3 gives 4, where adding to
        // the 2 of the record would give 6. It is one change, so one signal covers both entries.
        tile->applyAllocations(
            {QVariant::fromValue(copies(std::nullopt, 1)), QVariant::fromValue(copies(4, 3))});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(tile->total(), 4);
        QVERIFY(tile->hasSubCollection());
        // An empty list is a real answer, no copies left, and not a call to ignore.
        tile->applyAllocations({});
        QCOMPARE(tile->total(), 0);
    }

    // Owning a printing shows at once and then the copies the backend answered with; an answer
    // without a card leaves the copies as they were; a refused toggle flips back.
    void owningReadsTheCopiesBack() {
        Rig rig;
        Json answered = cardJson(1);
        // The outer braces make an array holding one record, and "allocations" is nested the same
        // way: one entry with no sub-collection and quantity 1.
        answered["printings"] = {
            {{"id", 10},
             {"scryfallId", "s"},
             {"setCode", "SET"},
             {"setName", "Set"},
             {"rarity", "rare"},
             {"owned", true},
             {"allocations", {{{"subCollectionId", nullptr}, {"quantity", 1}}}}}};
        // The delay holds the answer back, so the checks right after the toggle see the state
        // before it: owned, with 0 copies.
        rig.server.on("POST", "/api/v1/collection/printings/10",
                      ScriptedReply::json({{"data", answered}}, 201).after(100ms));
        rig.server.on("POST", "/api/v1/collection/printings/20", ScriptedReply::empty(201));
        rig.server.on("POST", "/api/v1/collection/printings/30", ScriptedReply::json({}, 500));

        auto tile = rig.tile(printing(10, false));
        QVERIFY(!tile->owned());
        tile->toggleOwned();
        QVERIFY(tile->owned());
        QCOMPARE(tile->total(), 0);
        // The copy can come only from the answer, since the tile started from a printing without
        // any.
        QVERIFY(UiHarness::waitFor([&] { return tile->total() == 1; }));

        auto bare = rig.tile(printing(20, false));
        bare->toggleOwned();
        // A recorded request proves that the server was asked, not that the tile has handled the
        // reply; the settling time below covers that second part.
        QVERIFY(UiHarness::waitFor([&] {
            return std::any_of(rig.server.requests().begin(), rig.server.requests().end(),
                               [](const RecordedRequest& r) {
                                   return r.path == "/api/v1/collection/printings/20";
                               });
        }));
        UiHarness::settle(150);
        QVERIFY(bare->owned());
        // The 201 has an empty body, so there are no copies to read; the ownership still stands
        // because the request succeeded.
        QCOMPARE(bare->total(), 0);

        auto refused = rig.tile(printing(30, false));
        // The tile is not owned before the toggle nor after the refusal, so the end state alone
        // would prove nothing. Two signals do: one for the flip to owned, one for the flip back
        // after the 500.
        QSignalSpy flips(refused.get(), &PrintingTileState::ownedChanged);
        refused->toggleOwned();
        QVERIFY(UiHarness::waitFor([&] { return flips.size() == 2; }));
        QVERIFY(!refused->owned());
    }
};

// Supplies main() with the application object and runs the private slots. The .moc include must
// follow because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestPrintingTiles)
#include "tst_printing_tiles.moc"
