// labels: e2e;keyring;screenshots
// The English interface against a real lumora-server with the demo account: every screen (and
// the app's dialogs), shown with English chosen before start-up, holds no French text of the
// interface; then French chosen on the settings page, by keyboard, gives the pages still open
// their French texts back without a restart, texts worded in C++ included.
//
// A French text is one of the catalogue's French sources whose English differs (its arguments
// matching anything), or a text with a word only French has. Card data (names, type lines, the
// French texts of the card database) and what the demo account wrote (its decks, goals,
// sub-collections, wishlist notes) are content, not interface, and are allowed.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/i18n/language_notifier.h"
#include "core/i18n/translations.h"
#include "core/storage/prefs_storage.h"
#include "shared/models/card_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <functional>

using namespace lumora;
using namespace lumora::test;

namespace {

// One side of each message of the .ts whose two languages differ, as a whole-text pattern:
// %1, %n and the like stand for anything.
struct Catalogue {
    QList<QRegularExpression> french;
    QList<QRegularExpression> english;
};

QRegularExpression wholeText(const QString& text) {
    QString pattern = QRegularExpression::escape(text.trimmed());
    pattern.replace(QRegularExpression(QStringLiteral(R"(%(\d|n))")), QStringLiteral(".*"));
    // A label written in front of a list ("Illégales : ") is followed by it.
    if (text.endsWith(u' '))
        pattern += QStringLiteral(".*");
    return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"));
}

Catalogue readCatalogue(const QString& path) {
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return catalogue;
    QXmlStreamReader xml(&file);
    QString source;
    QStringList translations;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"message") {
            source.clear();
            translations.clear();
        } else if (xml.isStartElement() && xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"translation") {
            // Either the text itself or its plural forms.
            const QString text =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            translations = text.split(QRegularExpression(QStringLiteral(R"(\s*\n\s*)")));
        } else if (xml.isEndElement() && xml.name() == u"message") {
            for (const QString& english : std::as_const(translations)) {
                if (english.isEmpty() || english == source)
                    continue;
                catalogue.french.append(wholeText(source));
                catalogue.english.append(wholeText(english));
            }
        }
    }
    return catalogue;
}

// Words of the interface that only French has (whole words, any case).
const QRegularExpression frenchWords(
    QStringLiteral(
        R"(\b(à|au|aux|avec|ce|ces|cette|dans|de|des|du|et|la|le|les|leur|ou|où|par|pas|pour|)"
        R"(sans|sur|ta|tes|ton|tu|une|vos|votre|vous|aucun|aucune|accueil|ajouter|ajoutée|)"
        R"(annuler|bientôt|carte|cartes|chargement|compte|connexion|couleurs|déconnexion|)"
        R"(disponible|enregistrer|erreur|exporter|fermer|filtrer|filtres|importer|impossible|)"
        R"(introuvable|modifier|nouveau|nouvelle|objectif|objectifs|paramètres|possédée|)"
        R"(possédées|prix|rareté|recherche|rechercher|récentes|réessayer|retirer|retour|)"
        R"(supprimer|terminé|tous|toutes|trier|valeur|voir)\b)"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

// A language is named in itself on the settings page.
const QStringList languageNames{QStringLiteral("Français"), QStringLiteral("English")};

// The texts the demo catalogue can put on screen, in both languages.
QSet<QString> cardTexts() {
    QSet<QString> texts;
    for (const char* name : {"cards.json", "cards-fr.json"}) {
        QFile file(QStringLiteral(LUMORA_SOURCE_DIR "/server/data/catalogue/") +
                   QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const auto addFields = [&texts](const QJsonObject& card) {
            for (const char* field : {"name", "printed_name", "type_line", "printed_type_line",
                                      "oracle_text", "printed_text", "flavor_text", "set_name"})
                if (const QString text = card.value(QLatin1String(field)).toString().trimmed();
                    !text.isEmpty())
                    texts.insert(text);
        };
        for (const QJsonValue card : QJsonDocument::fromJson(file.readAll()).array()) {
            addFields(card.toObject());
            for (const QJsonValue face :
                 card.toObject().value(QLatin1String("card_faces")).toArray())
                addFields(face.toObject());
        }
    }
    return texts;
}

// The names, descriptions and notes anywhere in an answer of the backend.
void accountTexts(const nlohmann::ordered_json& json, QSet<QString>& texts) {
    if (json.is_array()) {
        for (const auto& element : json)
            accountTexts(element, texts);
    } else if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if ((key == "name" || key == "description" || key == "notes") && value.is_string())
                texts.insert(QString::fromStdString(value.get<std::string>()).trimmed());
            else
                accountTexts(value, texts);
        }
    }
}

// Every text the window shows: visible, not fully transparent Text items, and the placeholders
// of empty fields (popups included: they live in the window's overlay).
void collectShown(QQuickItem* item, qreal opacity, QStringList& texts) {
    opacity *= item->opacity();
    if (!item->isVisible() || opacity < 0.01)
        return;
    const QString text =
        item->inherits("QQuickText") ? item->property("text").toString() : QString();
    if (!text.trimmed().isEmpty())
        texts << text.trimmed();
    const QString placeholder = item->property("placeholderText").toString();
    if (!placeholder.trimmed().isEmpty() && item->property("text").toString().isEmpty())
        texts << placeholder.trimmed();
    for (QQuickItem* child : item->childItems())
        collectShown(child, opacity, texts);
}

QStringList shownTexts(const AppRun& run) {
    QStringList texts;
    collectShown(run.ui->view()->contentItem(), 1.0, texts);
    return texts;
}

// The texts once the page has stopped changing (lists loaded, transitions over).
QStringList settledTexts(const AppRun& run) {
    QStringList before = shownTexts(run);
    for (int i = 0; i < 20; ++i) {
        UiHarness::settle(300);
        QStringList now = shownTexts(run);
        if (now == before)
            break;
        before = std::move(now);
    }
    return before;
}

bool matchesAny(const QString& text, const QList<QRegularExpression>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(), [&](const QRegularExpression& pattern) {
        return pattern.match(text).hasMatch();
    });
}

// A screen of the app and how to bring it up in a fresh run.
struct Screen {
    const char* row;
    const char* shows; // an item of it, visible once it is up
    bool signedIn;
    std::function<void(AppRun&, const CardModel&)> open;
};

void go(AppRun& run, const char* location) {
    run.host->router()->go(QString::fromLatin1(location));
}
void push(AppRun& run, const char* location) {
    run.host->router()->push(QString::fromLatin1(location));
}
void pushPage(AppRun& run, const char* page, const QVariantMap& properties = {}) {
    run.host->router()->pushPage(QUrl(QString::fromLatin1(page)), properties);
}

const QList<Screen>& screens() {
    static const QList<Screen> all{
        {"login", "loginScreen", false, [](AppRun&, const CardModel&) {}},
        {"register", "registerScreen", false,
         [](AppRun& run, const CardModel&) { push(run, "/register"); }},
        {"home", "homeScreen", true, [](AppRun&, const CardModel&) {}},
        {"collection", "collectionListScreen", true,
         [](AppRun& run, const CardModel&) { run.host->router()->selectTab(1); }},
        {"search", "searchScreen", true,
         [](AppRun& run, const CardModel&) { run.host->router()->selectTab(2); }},
        {"wishlist", "wishlistScreen", true,
         [](AppRun& run, const CardModel&) { run.host->router()->selectTab(3); }},
        {"decks", "decksScreen", true,
         [](AppRun& run, const CardModel&) { run.host->router()->selectTab(4); }},
        {"deck detail", "deckDetailScreen", true,
         [](AppRun& run, const CardModel&) { go(run, "/decks/1"); }},
        {"card detail", "cardDetailScreen", true,
         [](AppRun& run, const CardModel& card) {
             run.host->router()->go(QStringLiteral("/collection/detail"),
                                    QVariant::fromValue(card));
         }},
        {"settings", "settingsScreen", true,
         [](AppRun& run, const CardModel&) { push(run, "/settings"); }},
        {"sign-out dialog", "confirmDialogYes", true,
         [](AppRun& run, const CardModel&) {
             push(run, "/settings");
             if (!run.shows(QStringLiteral("signOutRow")))
                 return;
             run.ui->find(QStringLiteral("signOutRow"))->forceActiveFocus(Qt::TabFocusReason);
             run.ui->pressKey(Qt::Key_Return);
         }},
        {"scan", "scanScreen", true, [](AppRun& run, const CardModel&) { push(run, "/scan"); }},
        {"goal form", "goalFormScreen", true,
         [](AppRun& run, const CardModel&) {
             pushPage(run, "qrc:/Lumora/Goals/GoalFormScreen.qml", {{"goal", QVariant()}});
         }},
        {"sub-collections", "subCollectionsScreen", true,
         [](AppRun& run, const CardModel&) {
             pushPage(run, "qrc:/Lumora/Collection/SubCollectionsScreen.qml");
         }},
        {"import and export", "importExportScreen", true,
         [](AppRun& run, const CardModel&) {
             pushPage(run, "qrc:/Lumora/Collection/ImportExportScreen.qml");
         }},
        {"not found", "notFoundScreen", true,
         [](AppRun& run, const CardModel&) { go(run, "/nowhere"); }},
        // The app's dialogs, over a page whose texts and commands are all of the dialogs' room.
        {"command palette", "commandPaletteField", true,
         [](AppRun& run, const CardModel&) {
             run.host->router()->selectTab(4);
             run.ui->pressKey(Qt::Key_K, Qt::ControlModifier);
         }},
        {"keyboard shortcuts", "shortcutsClose", true,
         [](AppRun& run, const CardModel&) {
             run.host->router()->selectTab(4);
             run.ui->pressKey(Qt::Key_F1);
         }},
    };
    return all;
}

} // namespace

class TestEnglishScreens : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_signedIn;  // keyring service holding the demo account's session
    QString m_signedOut; // one that never holds any
    Catalogue m_catalogue;
    QSet<QString> m_content;
    CardModel m_card;

    QString prefsFile(const char* language) {
        const QString path = m_dir.filePath(QStringLiteral("prefs-%1.ini").arg(language));
        QSettings(path, QSettings::IniFormat)
            .setValue(QLatin1String(PrefsStorage::languageKey), QLatin1String(language));
        return path;
    }

    // Starts the app as start-up does: the stored language is installed before QML loads.
    std::unique_ptr<AppRun> start(bool signedIn, const char* language) {
        auto run = std::make_unique<AppRun>(m_server.apiUrl(), signedIn ? m_signedIn : m_signedOut,
                                            prefsFile(language));
        run->container.read(languageProvider);
        Translations::instance()->follow(run->ui->engine());
        run->ui->resize(QSize(800, 600));
        return run;
    }

    QStringList frenchAmong(const QStringList& texts) const {
        QStringList french;
        for (const QString& text : texts)
            if (!m_content.contains(text) && !languageNames.contains(text) &&
                (matchesAny(text, m_catalogue.french) || frenchWords.match(text).hasMatch()))
                french << text;
        french.removeDuplicates();
        return french;
    }

    QStringList englishAmong(const QStringList& texts) const {
        QStringList english;
        for (const QString& text : texts)
            if (!m_content.contains(text) && !languageNames.contains(text) &&
                matchesAny(text, m_catalogue.english) && !matchesAny(text, m_catalogue.french))
                english << text;
        english.removeDuplicates();
        return english;
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_catalogue = readCatalogue(QStringLiteral(LUMORA_SOURCE_DIR "/app/i18n/lumora_en.ts"));
        QVERIFY2(m_catalogue.french.size() > 100, "the English catalogue was not read");
        m_content = cardTexts();
        QVERIFY(!m_content.isEmpty());
        m_signedOut = freshKeyringService(QStringLiteral("lumora-test-english-out"));
        m_signedIn = freshKeyringService(QStringLiteral("lumora-test-english"));

        // Signed in once; every later run on that service restores the session.
        auto run = start(true, "fr");
        QVERIFY2(run->load(), qPrintable(run->ui->errors()));
        QVERIFY(run->login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run->shows(QStringLiteral("homeScreen")));
        const auto owned =
            await(run->container.read(apiClientProvider)->get(QStringLiteral("/cards")))
                .page<CardModel>();
        QVERIFY(!owned.items.isEmpty());
        m_card = owned.items.first();
        for (const char* records : {"/decks", "/goals", "/sub-collections", "/wishlist"})
            accountTexts(
                await(run->container.read(apiClientProvider)->get(QString::fromLatin1(records)))
                    .json(),
                m_content);
    }

    void cleanupTestCase() {
        Translations::instance()->apply(AppLanguage::French);
        for (const QString& service : {m_signedIn, m_signedOut})
            if (!service.isEmpty())
                await(SecureStorageService(service).clearAll());
    }

    void everyScreenSpeaksEnglish_data() {
        QTest::addColumn<int>("screen");
        for (int i = 0; i < screens().size(); ++i)
            QTest::newRow(screens()[i].row) << i;
    }

    void everyScreenSpeaksEnglish() {
        QFETCH(int, screen);
        const Screen& shown = screens()[screen];
        auto run = start(shown.signedIn, "en");
        QVERIFY2(run->load(), qPrintable(run->ui->errors()));
        QVERIFY(run->shows(QLatin1String(shown.signedIn ? "homeScreen" : "loginScreen")));
        shown.open(*run, m_card);
        QVERIFY2(run->shows(QLatin1String(shown.shows)), shown.shows);
        const QStringList texts = settledTexts(*run);
        QVERIFY(run->screenshot(QStringLiteral("english-") +
                                QString::fromLatin1(shown.row).replace(u' ', u'-')));
        QVERIFY2(!texts.isEmpty(), "nothing is shown");
        const QStringList french = frenchAmong(texts);
        QVERIFY2(french.isEmpty(),
                 qPrintable(QStringLiteral("French left: «") + french.join(QStringLiteral("», «")) +
                            QStringLiteral("»")));
    }

    // Back to French from the settings page, by keyboard, over a deck page left open below it:
    // its texts (some worded by its view-model) and the window's title are French again.
    void frenchComesBackWithoutARestart() {
        auto run = start(true, "en");
        QVERIFY2(run->load(), qPrintable(run->ui->errors()));
        QVERIFY(run->shows(QStringLiteral("homeScreen")));
        run->host->router()->selectTab(4);
        go(*run, "/decks/1");
        QVERIFY(run->shows(QStringLiteral("deckDetailScreen")));
        const QStringList deckInEnglish = settledTexts(*run);
        QVERIFY2(!englishAmong(deckInEnglish).isEmpty(), "the deck page is not in English");

        push(*run, "/settings");
        QVERIFY(run->shows(QStringLiteral("settingsScreen")));
        QCOMPARE(run->ui->view()->title(), QStringLiteral("Lumora — Settings"));
        QVERIFY(run->screenshot(QStringLiteral("settings-language-en")));
        // From the selected language, Shift+Tab reaches the other; Enter chooses it.
        run->ui->find(QStringLiteral("languageEnglish"))->forceActiveFocus(Qt::TabFocusReason);
        run->ui->pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(run->ui->view()->activeFocusItem(),
                 run->ui->find(QStringLiteral("languageFrench")));
        run->ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor(
            [&] { return run->ui->view()->title() == QStringLiteral("Lumora — Paramètres"); }));
        QCOMPARE(QSettings(m_dir.filePath(QStringLiteral("prefs-en.ini")), QSettings::IniFormat)
                     .value(QLatin1String(PrefsStorage::languageKey))
                     .toString(),
                 QStringLiteral("fr"));
        const QStringList settings = settledTexts(*run);
        QVERIFY(run->screenshot(QStringLiteral("settings-language-fr")));
        QVERIFY2(settings.contains(QStringLiteral("Couleur d'accentuation")),
                 qPrintable(settings.join(u'|')));
        QVERIFY2(englishAmong(settings).isEmpty(), qPrintable(englishAmong(settings).join(u'|')));

        QVERIFY(run->host->router()->pop());
        QVERIFY(run->shows(QStringLiteral("deckDetailScreen")));
        const QStringList deck = settledTexts(*run);
        QVERIFY2(englishAmong(deck).isEmpty(), qPrintable(englishAmong(deck).join(u'|')));
        // The card count and the section headings come from the view-model.
        static const QRegularExpression cardCount(QStringLiteral(R"(^\d+ cartes$)"));
        QVERIFY2(deck.indexOf(cardCount) >= 0, qPrintable(deck.join(u'|')));
        QVERIFY2(deck.indexOf(QRegularExpression(QStringLiteral(R"(^Deck principal \(\d+\)$)"))) >=
                     0,
                 qPrintable(deck.join(u'|')));
    }
};

QTEST_MAIN(TestEnglishScreens)
#include "tst_english_screens_e2e.moc"
