// The allocation sheet's logic against a scripted backend: the starting map, what is sent and
// what is not, the card counts, the messages, creating a sub-collection on the way, "Terminé",
// and saves that end after the sheet closed.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/sub_collections_notifier.h"
#include "features/collection/presentation/widgets/allocations_sheet_model.h"
#include "support/await_task.h"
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

// The 10 is the id of the printing that Rig::sheet() puts in the model; the two must change
// together or the saves find no scripted reply.
const QByteArray allocationPath = "/api/v1/collection/printings/10/allocation";

// An empty sub-collection id stands for the copies that are in no sub-collection.
AllocationModel allocation(std::optional<qint64> subCollection, qint64 quantity) {
    return AllocationModel({.subCollectionId = subCollection, .quantity = quantity});
}

// Backend, scope and message queue for one test. The client gets a null store, as nothing here
// signs in. A sheet holds a pointer to scope, so the tests declare it after the rig and it is
// destroyed first.
struct Rig {
    Rig() {
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        // The counts of 4 and 0 are the baseline for the cardCount() checks: a first copy put in
        // Doubles gives 1, and the last one taken out of Classeur gives 3.
        server.on("GET", "/api/v1/sub-collections",
                  ScriptedReply::json({{"data",
                                        {{{"id", 1}, {"name", "Classeur"}, {"cardCount", 4}},
                                         {{"id", 2}, {"name", "Doubles"}, {"cardCount", 0}}}}}));
        // The 50 ms delay keeps a row busy long enough for isSaving() to be seen. The reply lists
        // no allocations, yet the tests expect the saved quantity in the sheet, so that value has
        // to come from the answer typed and not from the reply.
        server.on("PATCH", allocationPath,
                  ScriptedReply::json({{"allocations", Json::array()}}).after(50ms));
        // The queue is shared by the whole process, and several tests check that nothing is
        // showing.
        MessageQueue::instance()->clear();
    }
    // Gives back a sheet whose sub-collection list has finished loading, so that a test's later
    // requests come after the list's GET. The result of the wait is not checked: after a timeout
    // the sheet is returned still loading.
    std::unique_ptr<AllocationsSheetModel> sheet(QList<AllocationModel> allocations) {
        auto model = std::make_unique<AllocationsSheetModel>(&scope);
        model->setPrinting(printing(10, true));
        model->setAllocations(allocations);
        UiHarness::waitFor(
            [&] { return model->listState() != AllocationsSheetModel::ListState::Loading; });
        return model;
    }
    // Counts PATCH requests alone, which leaves out the list's GET and the POST that creates a
    // sub-collection.
    qsizetype saves() const {
        return std::count_if(server.requests().begin(), server.requests().end(),
                             [](const RecordedRequest& r) { return r.method == "PATCH"; });
    }
    // Reads the shared sub-collection list and not the sheet, which shows that a save also updates
    // what other pages see. The -1 tells a missing sub-collection from one holding 0 cards.
    qint64 cardCount(qint64 id) {
        for (const SubCollectionModel& e : scope.read(subCollectionsProvider)->currentItems())
            if (e.id() == id)
                return e.cardCount();
        return -1;
    }
    // The text of the message now showing; those waiting behind it are seen through
    // pendingCount().
    QString message() const { return MessageQueue::instance()->text(); }

    ScriptedHttpServer server;
    ProviderContainer scope;
};

} // namespace

class TestAllocationsSheet : public QObject {
    Q_OBJECT

private slots:
    // One entry per key in first-seen order, the later value winning; the total counts every
    // entry, a sub-collection the list no longer has included.
    void startingMapAndTotal() {
        Rig rig;
        // Key 1 comes twice and the later 5 replaces the 2, so the total is 5 + 1 + 3 = 9 and not
        // 11.
        auto sheet = rig.sheet(
            {allocation(1, 2), allocation(std::nullopt, 1), allocation(1, 5), allocation(77, 3)});
        QCOMPARE(sheet->qtyFor(1), 5);
        QCOMPARE(sheet->qtyFor(std::nullopt), 1);
        // A listed sub-collection with no entry reads as 0.
        QCOMPARE(sheet->qtyFor(2), 0);
        QCOMPARE(sheet->total(), 9);
        QCOMPARE(sheet->rows().size(), 2); // the unlisted 77 has no row
        // The tile's allocations given again later change nothing.
        sheet->setAllocations(QList<AllocationModel>{});
        QCOMPARE(sheet->total(), 9);
    }

    void answersThatSendNothing_data() {
        QTest::addColumn<QVariant>("answer");
        // An invalid QVariant is a dismissed dialog, distinct from the empty string in the last
        // row, which is an answer that does not parse.
        QTest::newRow("cancelled") << QVariant();
        QTest::newRow("unchanged") << QVariant("2");
        // The text is trimmed and parsed before the comparison, so this is the same 2 the row
        // already holds.
        QTest::newRow("unchanged with blanks") << QVariant(" 2 ");
        QTest::newRow("negative") << QVariant("-1");
        QTest::newRow("letters") << QVariant("deux");
        QTest::newRow("decimal") << QVariant("1.5");
        QTest::newRow("empty") << QVariant("");
    }
    void answersThatSendNothing() {
        QFETCH(QVariant, answer);
        Rig rig;
        auto sheet = rig.sheet({allocation(1, 2)});
        sheet->submitQuantity(1, "Classeur", answer);
        // Well past the scripted 50 ms reply, so a save sent by mistake would have been counted
        // and its message shown.
        UiHarness::settle(150);
        QCOMPARE(rig.saves(), 0);
        QVERIFY(!MessageQueue::instance()->showing());
        QCOMPARE(sheet->qtyFor(1), 2);
    }

    // Each save goes out at once, with its row busy meanwhile; counts and messages follow.
    void savesCountsAndMessages_data() {
        // Held as a QVariant because a row is named either by an id or by null, for the unassigned
        // copies; allocationKey() turns both into the optional id the sheet uses.
        QTest::addColumn<QVariant>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("classeurCount");
        QTest::addColumn<qint64>("doublesCount");
        QTest::addColumn<QString>("message");
        // Two copies go in but the count rises by only 1, from 0: it counts cards, not copies, and
        // moves when a quantity leaves or reaches zero.
        QTest::newRow("0 to 2") << QVariant(2) << "Doubles"
                                << "2" << QByteArray(R"({"sub_collection_id":2,"quantity":2})")
                                << qint64(4) << qint64(1) << "Doubles : 2 exemplaires";
        // The row reaches zero, so Classeur loses one card, 4 to 3, however many copies were
        // there.
        QTest::newRow("2 to 0") << QVariant(1) << "Classeur"
                                << "0" << QByteArray(R"({"sub_collection_id":1,"quantity":0})")
                                << qint64(3) << qint64(0) << "Classeur : 0 exemplaire";
        // Unassigned copies go from 3 to 1. They belong to no sub-collection, so both counts stay
        // as they were, and the body carries an explicit null.
        QTest::newRow("unassigned")
            << QVariant::fromValue(nullptr) << "Non rangées"
            << "1" << QByteArray(R"({"sub_collection_id":null,"quantity":1})") << qint64(4)
            << qint64(0) << "Non rangées : 1 exemplaire";
    }
    void savesCountsAndMessages() {
        QFETCH(QVariant, row);
        QFETCH(QString, name);
        QFETCH(QString, answer);
        QFETCH(QByteArray, body);
        QFETCH(qint64, classeurCount);
        QFETCH(qint64, doublesCount);
        QFETCH(QString, message);
        Rig rig;
        auto sheet = rig.sheet({allocation(1, 2), allocation(std::nullopt, 3)});
        sheet->submitQuantity(row, name, answer);
        const std::optional<qint64> key = allocationKey(row);
        // Read before the event loop runs again: the row has to be busy as soon as
        // submitQuantity() returns.
        QVERIFY(sheet->isSaving(key));
        QVERIFY(UiHarness::waitFor([&] { return !sheet->isSaving(key); }));
        // The list's GET was made while the sheet was being built, so the last request is this
        // save.
        QCOMPARE(QByteArray::fromStdString(rig.server.requests().constLast().jsonBody().dump()),
                 body);
        QCOMPARE(sheet->qtyFor(key), answer.toLongLong());
        QCOMPARE(rig.cardCount(1), classeurCount);
        QCOMPARE(rig.cardCount(2), doublesCount);
        QCOMPARE(rig.message(), message);
    }

    // Rows save independently; a failed one keeps its value and reports.
    void parallelSavesAndAFailure() {
        Rig rig;
        auto sheet = rig.sheet({allocation(1, 2)});
        // Replaces the rig's reply with one chosen by sub-collection. The refusal takes 100 ms and
        // the success 30 ms, so the save submitted second ends first.
        rig.server.on("PATCH", allocationPath, [](const RecordedRequest& request) {
            const Json body = request.jsonBody();
            return body["sub_collection_id"] == 1
                       ? ScriptedReply::json({{"message", "Quantité refusée"}}, 422).after(100ms)
                       : ScriptedReply::json({{"allocations", Json::array()}}).after(30ms);
        });
        sheet->submitQuantity(1, "Classeur", "7");
        sheet->submitQuantity(2, "Doubles", "1");
        QVERIFY(sheet->isSaving(1) && sheet->isSaving(2));
        QVERIFY(UiHarness::waitFor([&] { return !sheet->isSaving(1) && !sheet->isSaving(2); }));
        // The refused 7 never shows: the row is back to, or still at, the 2 it had.
        QCOMPARE(sheet->qtyFor(1), 2);
        QCOMPARE(sheet->qtyFor(2), 1);
        QCOMPARE(rig.cardCount(2), 1);
        // A refused save leaves the card count alone as well.
        QCOMPARE(rig.cardCount(1), 4);
        QCOMPARE(rig.message(), QString("Doubles : 1 exemplaire")); // the first one queued
        // The failure's message waits behind the one showing; neither replaces the other.
        QCOMPARE(MessageQueue::instance()->pendingCount(), 1);
    }

    // A row takes one save at a time: a second answer while the first is out sends nothing.
    void oneSavePerRow() {
        Rig rig;
        auto sheet = rig.sheet({});
        sheet->submitQuantity(2, "Doubles", "3");
        // This answer is dropped, not kept for later, which is why the quantity ends at 3 and not
        // 5.
        sheet->submitQuantity(2, "Doubles", "5");
        QVERIFY(UiHarness::waitFor([&] { return !sheet->isSaving(2); }));
        // Time for a second save to go out, had it been held until the first one ended.
        UiHarness::settle(100);
        QCOMPARE(rig.saves(), 1);
        QCOMPARE(sheet->qtyFor(2), 3);
        QCOMPARE(rig.cardCount(2), 1);
    }

    // "Terminé" hands back the non-zero entries in order, without names.
    void resultDropsZeroEntries() {
        Rig rig;
        auto sheet = rig.sheet({allocation(std::nullopt, 1), allocation(1, 2)});
        // Brings the unassigned row from 1 to 0, so its entry has to be left out and the
        // sub-collection that came second becomes the first result.
        sheet->submitQuantity(QVariant::fromValue(nullptr), "Non rangées", "0");
        QVERIFY(UiHarness::waitFor([&] { return !sheet->unassignedSaving(); }));
        const QList<AllocationModel> result = sheet->result();
        QCOMPARE(result.size(), 1);
        QCOMPARE(result.first().subCollectionId(), std::optional<qint64>(1));
        QCOMPARE(result.first().quantity(), 2);
        // The name stays unset, so a caller that wants to show one has to look it up by id.
        QVERIFY(!result.first().subCollectionName());
    }

    // A save that ends after the sheet closed still reaches the backend and the card counts,
    // but no longer touches the sheet or says anything.
    void aSaveEndingAfterTheSheetClosed() {
        Rig rig;
        auto sheet = rig.sheet({});
        sheet->submitQuantity(2, "Doubles", "3");
        // Closes the sheet while the request is still out; the object itself lives on so that it
        // can be examined afterwards.
        sheet->markClosed();
        // The sheet is closed, so the end of the save is watched through the shared list.
        QVERIFY(UiHarness::waitFor([&] { return rig.cardCount(2) == 1; }));
        UiHarness::settle(50);
        // The backend took 3 copies, yet the closed sheet still holds its old value.
        QCOMPARE(sheet->qtyFor(2), 0);
        QVERIFY(!MessageQueue::instance()->showing());
    }

    // Creating from the sheet adds the sub-collection at 0 and asks for its count; a failed
    // creation only reports.
    void createThenEdit() {
        Rig rig;
        auto sheet = rig.sheet({allocation(1, 2)});
        rig.server.on("POST", "/api/v1/sub-collections",
                      ScriptedReply::json({{"data", {{"id", 9}, {"name", "Rouge"}}}}, 201));
        // The spy is in place before the first submit, so the count checked at the end covers
        // every attempt in this test.
        QSignalSpy asked(sheet.get(), &AllocationsSheetModel::editRequested);
        // A name of blanks and a cancelled dialog both create nothing; only the third call leads
        // to a request for a count.
        sheet->submitNewSubCollection("  ");
        sheet->submitNewSubCollection(QVariant());
        sheet->submitNewSubCollection(" Rouge ");
        QVERIFY(asked.wait());
        QCOMPARE(asked.first().at(0).toLongLong(), 9);
        QCOMPARE(asked.first().at(1).toString(), QString("Rouge"));
        QCOMPARE(QByteArray::fromStdString(rig.server.requests().constLast().jsonBody().dump()),
                 QByteArray(R"({"name":"Rouge"})"));
        // The two scripted sub-collections plus the new one, which has its row without the list
        // being fetched by the test.
        QCOMPARE(sheet->rows().size(), 3);
        QCOMPARE(sheet->qtyFor(9), 0);
        // Cancelling the count leaves it at 0 and sends nothing.
        sheet->submitQuantity(9, "Rouge", QVariant());
        UiHarness::settle(100);
        QCOMPARE(rig.saves(), 0);

        // Replaces the successful reply, so the next creation is refused.
        rig.server.on("POST", "/api/v1/sub-collections",
                      ScriptedReply::json({{"message", "Nom déjà pris"}}, 422));
        sheet->submitNewSubCollection("Rouge");
        QVERIFY(UiHarness::waitFor([] { return MessageQueue::instance()->showing(); }));
        QVERIFY(rig.message().startsWith("Erreur : "));
        // Still the one signal for Rouge: neither the blank name, the cancelled dialog nor the
        // refused creation asked for a count.
        QCOMPARE(asked.size(), 1);
    }

    void parsing() {
        QCOMPARE(AllocationsSheetModel::parseQuantity("3"), std::optional<qint64>(3));
        QCOMPARE(AllocationsSheetModel::parseQuantity(" 12 "), std::optional<qint64>(12));
        // A leading plus sign is accepted and dropped.
        QCOMPARE(AllocationsSheetModel::parseQuantity("+4"), std::optional<qint64>(4));
        QCOMPARE(AllocationsSheetModel::parseQuantity("0"), std::optional<qint64>(0));
        QCOMPARE(AllocationsSheetModel::parseQuantity("-2"), std::nullopt);
        // The whole text must be a number; the leading 2 is not taken on its own.
        QCOMPARE(AllocationsSheetModel::parseQuantity("2a"), std::nullopt);
    }
};

QTEST_MAIN(TestAllocationsSheet)
#include "tst_allocations_sheet.moc"
