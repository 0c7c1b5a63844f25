// The command palette's matching and rows: accents and case aside, letters in order, words and
// neighbouring letters first; the page's own commands ahead on a tie; rows that move one by one.
#include "core/commands/command.h"
#include "core/commands/command_palette_model.h"
#include "core/commands/fuzzy_match.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace lumora;

namespace {

std::unique_ptr<Command> command(const QString& text, const QString& shortcut = {},
                                 bool pageCommand = false) {
    auto made = std::make_unique<Command>();
    made->setText(text);
    made->setShortcut(shortcut);
    made->setPageCommand(pageCommand);
    made->componentComplete(); // as QML does once the properties are set
    return made;
}

QStringList rows(const CommandPaletteModel& model) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row).data(CommandPaletteModel::TextRole).toString();
    return texts;
}

} // namespace

class TestCommandPalette : public QObject {
    Q_OBJECT

private slots:
    void matching_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("accents aside") << "deconnecter"
                                       << "Se déconnecter" << true;
        QTest::newRow("case aside") << "IMPORT"
                                    << "Importer un fichier…" << true;
        QTest::newRow("letters in order") << "nvobj"
                                          << "Nouvel objectif" << true;
        QTest::newRow("accented query") << "thème"
                                        << "Thème clair" << true;
        QTest::newRow("spaces ignored") << "se dec"
                                        << "Se déconnecter" << true;
        QTest::newRow("letters out of order") << "jbo"
                                              << "Nouvel objectif" << false;
        QTest::newRow("a letter it lacks") << "importz"
                                           << "Importer un fichier…" << false;
        QTest::newRow("empty matches all") << ""
                                           << "Paramètres" << true;
    }
    void matching() {
        QFETCH(QString, query);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(fuzzyScore(query, text) >= 0, matches);
    }

    // Word starts and neighbouring letters win over scattered ones.
    void betterMatchesScoreHigher() {
        QVERIFY(fuzzyScore("ex", "Exporter…") > fuzzyScore("ex", "Thème du système"));
        QVERIFY(fuzzyScore("sc", "Sous-collections") > fuzzyScore("sc", "Basculer"));
    }

    void rowsFollowTheQueryOneByOne() {
        CommandPaletteModel model;
        QAbstractItemModelTester tester(&model);
        const int before = model.rowCount();
        auto importer = command("Importer un fichier…", "Ctrl+O");
        auto exporter = command("Exporter…", "Ctrl+E");
        auto signOut = command("Se déconnecter");
        auto filters = command("Filtrer les résultats…", {}, true);
        QCOMPARE(model.rowCount(), before + 4);
        // Nothing typed: the page's commands first, then the order they came in.
        QCOMPARE(rows(model).mid(0, 1), QStringList{"Filtrer les résultats…"});

        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setQuery("deconnecter");
        QCOMPARE(rows(model), QStringList{"Se déconnecter"});
        model.setQuery("er");
        QVERIFY(rows(model).contains("Exporter…"));
        QVERIFY(rows(model).contains("Importer un fichier…"));
        QCOMPARE(resets.size(), 0);

        // An inactive command is not offered; a command gone leaves its row.
        model.setQuery("");
        signOut->setActive(false);
        QVERIFY(!rows(model).contains("Se déconnecter"));
        exporter.reset();
        QVERIFY(!rows(model).contains("Exporter…"));
    }

    void runTriggersTheRowsCommand() {
        CommandPaletteModel model;
        auto importer = command("Importer un fichier…", "Ctrl+O");
        QSignalSpy triggered(importer.get(), &Command::triggered);
        model.setQuery("import");
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.run(0));
        QCOMPARE(triggered.size(), 1);
        QVERIFY(!model.run(5));
        importer->setActive(false);
        importer->trigger();
        QCOMPARE(triggered.size(), 1); // an inactive command does nothing
    }

    // F1's list: every command that has a key, active or not.
    void theShortcutListHoldsEveryKeyedCommand() {
        CommandPaletteModel model;
        model.setShortcutsOnly(true);
        auto palette = command("Palette de commandes", "Ctrl+K");
        auto signOut = command("Se déconnecter");
        palette->setActive(false);
        QVERIFY(rows(model).contains("Palette de commandes"));
        QVERIFY(!rows(model).contains("Se déconnecter"));
        QCOMPARE(model.index(rows(model).indexOf("Palette de commandes"))
                     .data(CommandPaletteModel::ShortcutRole)
                     .toString(),
                 QString("Ctrl+K"));
    }
};

QTEST_MAIN(TestCommandPalette)
#include "tst_command_palette.moc"
