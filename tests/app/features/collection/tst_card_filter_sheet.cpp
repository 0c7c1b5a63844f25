// The filter sheet's edits: each choice replaces the list's filter at once, colours keep the
// order they were chosen in, prices change only on a number, and the reset puts back the list's
// own starting filter.
#include "features/collection/cardlist/card_filter_sheet_model.h"
#include "features/collection/data/collection_providers.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;

// Drives the filter sheet's model directly, with no view, and checks what its edits leave behind.
// Each test builds its own ProviderContainer, so no filter carries over from one test to the next.
// The edits go in through the sheet and are mostly read back through the provider, which proves
// that the list's filter changed and not just the sheet's own answer. The sheet edits the search
// filter until setTarget points it at the collection's.
class TestCardFilterSheet : public QObject {
    Q_OBJECT

    static CardFilterPtr searchFilter(ProviderContainer& scope) {
        return scope.read(cardFilterProvider);
    }

private slots:
    void coloursKeepTheirOrder() {
        ProviderContainer scope;
        CardFilterSheetModel sheet(&scope);
        sheet.toggleColor("R");
        sheet.toggleColor("W");
        // Chosen R then W, so a fixed order with W first would fail here.
        QCOMPARE(searchFilter(scope)->colors(), (QStringList{"R", "W"}));
        // A second toggle takes the colour out and leaves the rest in place: R, W becomes W.
        sheet.toggleColor("R");
        QCOMPARE(searchFilter(scope)->colors(), QStringList{"W"});
        QCOMPARE(sheet.colors(), QStringList{"W"});
    }

    void choiceChips() {
        ProviderContainer scope;
        CardFilterSheetModel sheet(&scope);
        QCOMPARE(sheet.sort(), "name");
        QCOMPARE(sheet.direction(), "asc");
        sheet.toggleRarity("rare");
        QCOMPARE(*searchFilter(scope)->rarity(), "rare");
        // Toggling the selected rarity again clears it, while toggling another format below
        // replaces the first.
        sheet.toggleRarity("rare");
        QVERIFY(!searchFilter(scope)->rarity());
        sheet.toggleFormat("modern");
        sheet.toggleFormat("pauper");
        QCOMPARE(*searchFilter(scope)->formatLegal(), "pauper");
        sheet.chooseSort("cmc");
        sheet.chooseSort("cmc"); // the selected sort stays
        QCOMPARE(*searchFilter(scope)->sort(), "cmc");
        sheet.chooseDirection("desc");
        QCOMPARE(sheet.direction(), "desc");
    }

    // Typed texts one keystroke at a time; the bound after the last one.
    void priceEdits_data() {
        QTest::addColumn<QStringList>("keystrokes");
        QTest::addColumn<double>("bound");
        QTest::newRow("a digit") << QStringList{"5"} << 5.0;
        QTest::newRow("two digits") << QStringList{"1", "12"} << 12.0;
        QTest::newRow("emptied keeps the bound") << QStringList{"5", ""} << 5.0;
        QTest::newRow("a decimal comma is not a number") << QStringList{"5", "5,", "5,5"} << 5.0;
        QTest::newRow("a decimal point") << QStringList{"5", "5.", "5.5"} << 5.5;
        QTest::newRow("spaces around") << QStringList{" 7 "} << 7.0;
        QTest::newRow("letters") << QStringList{"abc"} << -1.0;
    }
    void priceEdits() {
        QFETCH(QStringList, keystrokes);
        QFETCH(double, bound);
        ProviderContainer scope;
        CardFilterSheetModel sheet(&scope);
        for (const QString& text : keystrokes)
            sheet.editPriceMin(text);
        // -1.0 stands for "no bound", so the "letters" row passes only if the filter never got a
        // minimum.
        QCOMPARE(searchFilter(scope)->priceMin().value_or(-1.0), bound);
        if (bound >= 0) {
            // Reopening shows the bound in its written form.
            CardFilterSheetModel reopened(&scope);
            // The new model has seen no keystrokes and can only take its text from the filter: " 7
            // " comes back as "7.0".
            QCOMPARE(reopened.initialPriceMin(), CardFilterSheetModel::priceText(bound));
        }
    }

    void priceTextForm() {
        QCOMPARE(CardFilterSheetModel::priceText(5.0), "5.0");
        QCOMPARE(CardFilterSheetModel::priceText(12.5), "12.5");
        QCOMPARE(CardFilterSheetModel::priceText(std::nullopt), "");
    }

    void eachEditIsANewFilter() {
        ProviderContainer scope;
        CardFilterSheetModel sheet(&scope);
        // Holding the old pointer keeps that filter alive, so a new one cannot reuse its address
        // and look unchanged.
        const CardFilterPtr before = searchFilter(scope);
        // "name" is already the sort, so the comparison below is of identity and not of content.
        sheet.chooseSort("name");
        QVERIFY(searchFilter(scope) != before);
    }

    // Digital-only cards are the catalogue's choice, off until asked; the collection's sheet
    // does not offer it.
    void digitalCardsAreOfferedToTheCatalogueOnly() {
        ProviderContainer scope;
        CardFilterSheetModel sheet(&scope);
        QVERIFY(sheet.offersDigital());
        QVERIFY(!sheet.includeDigital());
        sheet.toggleDigital();
        QVERIFY(searchFilter(scope)->includeDigital());
        QVERIFY(sheet.includeDigital());
        sheet.resetAll();
        QVERIFY(!searchFilter(scope)->includeDigital());
        sheet.setTarget(CardFilterSheetModel::Target::Collection);
        QVERIFY(!sheet.offersDigital());
    }

    void resetPutsBackTheListsOwnStart() {
        ProviderContainer scope;
        // Sets fields directly on the provider, to show that the reset also clears what this sheet
        // never edited.
        collectionFilterProvider.set(
            scope, scope.read(collectionFilterProvider)
                       ->copyWith({.search = "x", .rarity = "rare", .subCollectionId = 2}));
        CardFilterSheetModel sheet(&scope);
        // Must come before the price edit, which would otherwise land in the search filter.
        sheet.setTarget(CardFilterSheetModel::Target::Collection);
        sheet.editPriceMax("3");
        sheet.resetAll();
        const CardFilterPtr reset = scope.read(collectionFilterProvider);
        // The starting filter keeps owned at 1; value_or(0) makes a lost value fail. Owned alone
        // does not count as an active filter, as the last check on reset shows.
        QCOMPARE(reset->owned().value_or(0), 1);
        QVERIFY(!reset->search() && !reset->subCollectionId() && !reset->priceMax());
        QVERIFY(!reset->hasActiveFilters());
        // The search's filter was never touched.
        QVERIFY(!searchFilter(scope)->hasActiveFilters());
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestCardFilterSheet)
#include "tst_card_filter_sheet.moc"
