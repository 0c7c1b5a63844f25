#pragma once

#include "core/api/api_response.h"
#include "core/api/query_params.h"
#include "features/collection/data/import_preview.h"
#include "shared/models/card_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora {

class ApiClient;

// Copies of one printing alike in everything said of them: one lot, with its count.
struct CopyLot {
    qint64 id = 0;
    qint64 quantity = 0;
    QString finish;    // nonfoil, foil, etched
    QString condition; // empty when none is said
    QString language;
    std::optional<double> purchasePrice;
    QString purchaseCurrency;

    static CopyLot fromJson(const nlohmann::ordered_json& json);
};

// How an import was confirmed in its preview.
struct ImportChoices {
    QString fileName;
    QList<int> excludedLines;
    QList<QPair<int, qint64>> chosenPrintings; // line of the file, printing
    std::optional<qint64> subCollectionId;
    bool replace = false; // the sub-collection's copies are replaced by the file's
};

// One import, as the record of imports keeps it.
struct ImportRecord {
    qint64 id = 0;
    QDateTime createdAt;
    QString fileName;
    qint64 lines = 0;
    qint64 copies = 0;
    qint64 skipped = 0;
    QDateTime undoneAt; // invalid while not undone

    static ImportRecord fromJson(const nlohmann::ordered_json& json);
};

// The named arguments of CollectionRepository::getCards, with the backend's defaults.
struct CardsQuery {
    int page = 1;
    int perPage = defaultPageSize;
    std::optional<QStringList> colors;
    std::optional<QString> rarity;
    std::optional<double> priceMin;
    std::optional<double> priceMax;
    std::optional<int> owned;
    QString sort = QStringLiteral("name");
    QString direction = QStringLiteral("asc");
    std::optional<QString> formatLegal;
    std::optional<qint64> subCollectionId;
    std::optional<bool> includeDigital; // none: the backend's default (every card)
};

// The catalogue and the user's collection on the backend: card pages, counts, statistics, recent
// additions, and owning or disowning a printing. Stateless; one coroutine per request, every
// failure is the client's ApiError (or a DecodeError for a body of the wrong shape).
class CollectionRepository {
public:
    explicit CollectionRepository(std::shared_ptr<ApiClient> client)
        : m_client(std::move(client)) {}

    // The query of a card page, keys in the order the backend documents.
    static QueryParams cardsQueryParams(const std::optional<QString>& search,
                                        const CardsQuery& query);
    static QueryParams countQueryParams(const std::optional<QStringList>& colors,
                                        const std::optional<QString>& formatLegal,
                                        const std::optional<QString>& rarity,
                                        const QString& typeContains);

    // One page of cards, with the number that match in all.
    QCoro::Task<Page<CardModel>> getCards(std::optional<QString> search, CardsQuery query = {});
    // How many cards match; 0 when the backend does not say.
    QCoro::Task<qint64> countCards(std::optional<QStringList> colors,
                                   std::optional<QString> formatLegal,
                                   std::optional<QString> rarity, QString typeContains);
    // The statistics object as the backend sent it (owned, total, percentage, valueEur, ...).
    QCoro::Task<QVariantMap> getStats();
    QCoro::Task<QList<CardModel>> getRecentlyAdded();

    // Owns one more copy; the answer is the card as the backend now holds it, when the backend
    // sent one that reads as a card record (none otherwise: the ownership still went through).
    QCoro::Task<std::optional<CardModel>> addPrinting(qint64 printingId);
    QCoro::Task<> removePrinting(qint64 printingId);

    // Sets how many copies of the printing lie in one sub-collection (none: the unassigned
    // copies). The answer object is returned whole; its `allocations` member is the printing's
    // distribution after the change.
    QCoro::Task<nlohmann::ordered_json>
    setAllocation(qint64 printingId, std::optional<qint64> subCollectionId, qint64 quantity);

    // Hands a whole card list to the backend, which matches its lines and adds the copies to
    // the unassigned ones; the answer object is returned whole. Big lists take time: 180 s to
    // send and to answer.
    QCoro::Task<nlohmann::ordered_json> importText(QString text);
    // What importing the text would do, changing nothing; read away from the interface's thread.
    QCoro::Task<ImportPreview> previewImport(QString text);
    // Imports the text as its preview was confirmed: the entries left out and the printings
    // chosen (by line of the file), into a sub-collection (adding to or replacing what it
    // holds) or the unassigned copies; the file's name goes into the record of imports.
    QCoro::Task<nlohmann::ordered_json> importConfirmed(QString text, ImportChoices choices);
    // The record of the user's imports, newest first, and the undoing of one.
    QCoro::Task<QList<ImportRecord>> importHistory();
    // A printing's lots, and a change of one (the members of `changes` only, as the server
    // names them: finish, condition, language, purchase_price…); the answer is the lot as it
    // now is (another one when the change made it alike to it).
    QCoro::Task<QList<CopyLot>> lots(qint64 printingId);
    QCoro::Task<CopyLot> changeLot(qint64 printingId, qint64 lotId, nlohmann::ordered_json changes);
    QCoro::Task<> undoImport(qint64 importId);
    // The whole collection as CSV text (empty when the body is).
    // The collection as the server exports it: `full` (what the import reads back into the same
    // copies and places), `generic` (the columns other trackers read) or `text` (a deck list).
    QCoro::Task<QString> exportCollection(QString format);
    // The whole account as the server writes it (a JSON document), and loaded back into it:
    // refused with a 409 ApiError while the account holds anything, unless `replace`.
    QCoro::Task<QByteArray> accountBackup();
    QCoro::Task<> restoreAccount(nlohmann::ordered_json backup, bool replace);

    static constexpr std::chrono::seconds importTimeout{180};

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lumora
