/*
 * Manages what a user owns: printings, the lots of copies that make them up, their allocation to
 * sub-collections, and the value of it all over time. Writing handlers validate the request, check
 * that the things it names exist, change the rows through the store classes and commit before
 * replying; an exception on the way leaves the commit unreached. Lots and the collection's own
 * copy counts are stored through separate classes, so a handler that changes or removes a lot must
 * update both in one transaction. Route handlers get path parts by position, 1 being the printing
 * or sub-collection and 2 the lot.
 */
#include "api/routes.h"
#include "http/validation.h"
#include "store/cards.h"
#include "store/collection.h"
#include "store/price_history.h"
#include "util/days.h"
#include "util/text.h"

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

// Marks a printing as owned and answers with the whole card it belongs to, so that the client can
// refresh every printing of that card at once.
Reply ownPrinting(Context& context) {
    const std::int64_t printingId = context.pathId(1);
    db::Transaction tx(context.db);
    store::Collection collection(context.db);
    if (!collection.own(context.userId, printingId))
        throw http::notFound();
    tx.commit();
    store::Cards cards(context.db, context.settings.publicUrl);
    // The path names a printing while one() wants a card, hence the translation. The dereference
    // relies on own() having just accepted this printing.
    return Reply::json({{"data", cards.one(context.userId, *cards.cardOfPrinting(printingId))}});
}

Reply disownPrinting(Context& context) {
    const std::int64_t printingId = context.pathId(1);
    db::Transaction tx(context.db);
    if (!store::Cards(context.db, context.settings.publicUrl).cardOfPrinting(printingId))
        throw http::notFound();
    // The outcome is not examined: for a printing that exists, removing it answers 204 whether or
    // not the user owned it, so the request can be repeated.
    store::Collection(context.db).disown(context.userId, printingId);
    tx.commit();
    return Reply::noContent();
}

// A lot's details from a request: the members sent over `base` (all of them for a new lot).
store::LotDetails lotDetails(const Json& body, http::Fields& fields, store::LotDetails base) {
    static const std::vector<std::string> finishes = {"nonfoil", "foil", "etched"};
    const std::vector<std::string>& conditions = store::conditionScale();
    static const std::vector<std::string> languages = {"en", "fr", "de", "it",  "es",  "pt",
                                                       "ja", "ko", "ru", "zhs", "zht", "ph"};
    static const std::vector<std::string> currencies = {"EUR", "USD", "GBP"};
    // Reads one value that must come from a fixed list. Nothing is returned both for a permitted
    // null, which clears the detail, and for a bad value, which is also recorded in `fields`;
    // callers must therefore run fields.check() before they use the details. Each use below first
    // tests that the key is present, since `body` is const and indexing cannot add a missing one.
    const auto word = [&](const char* key, const std::vector<std::string>& words,
                          const char* message, bool nullable) -> std::optional<std::string> {
        const Json& value = body[key];
        if (value.is_null() && nullable)
            return std::nullopt;
        if (!value.is_string() ||
            std::find(words.begin(), words.end(), value.get<std::string>()) == words.end()) {
            fields.fail(key, message);
            return std::nullopt;
        }
        return value.get<std::string>();
    };
    // An absent key leaves the target as it was. Only a JSON boolean is accepted: 1 or "true" is
    // recorded as an error.
    const auto flag = [&](const char* key, bool& target) {
        if (!body.contains(key))
            return;
        if (body[key].is_boolean())
            target = body[key].get<bool>();
        else
            fields.fail(key, "Ce champ vaut true ou false.");
    };
    // The finish is the one word that cannot be null, since every lot has one. After a bad value
    // the old finish stays in place, and the recorded error stops the request later.
    if (body.contains("finish"))
        base.finish = word("finish", finishes, "La finition est nonfoil, foil ou etched.", false)
                          .value_or(base.finish);
    if (body.contains("condition"))
        base.condition = word("condition", conditions, "État inconnu.", true);
    if (body.contains("language"))
        base.language = word("language", languages, "Langue inconnue.", true);
    // Null removes the price, while leaving the key out keeps it. Zero is allowed, for a gift for
    // instance, and the amount must stay below ten million.
    if (body.contains("purchase_price")) {
        const Json& price = body["purchase_price"];
        if (price.is_null())
            base.purchasePrice.reset();
        else if (price.is_number() && price.get<double>() >= 0 && price.get<double>() < 1e7)
            base.purchasePrice = price.get<double>();
        else
            fields.fail("purchase_price", "Le prix d'achat est un nombre positif.");
    }
    if (body.contains("purchase_currency"))
        base.purchaseCurrency = word("purchase_currency", currencies, "Devise inconnue.", true);
    // The date is parsed only to check it; what is stored is the text as it was sent.
    if (body.contains("purchase_date")) {
        const Json& date = body["purchase_date"];
        if (date.is_null())
            base.purchaseDate.reset();
        else if (date.is_string() && days::parseIso(date.get<std::string>()))
            base.purchaseDate = date.get<std::string>();
        else
            fields.fail("purchase_date", "La date d'achat s'écrit AAAA-MM-JJ.");
    }
    flag("signed", base.isSigned);
    flag("altered", base.altered);
    flag("proxy", base.proxy);
    return base;
}

// The fallback is 1 for a new lot and the present quantity for a changed one. It is also returned
// after an error, merely to have a value until fields.check() ends the request. Zero is refused: a
// lot is emptied by deleting it.
std::int64_t lotQuantity(const Json& body, http::Fields& fields, std::int64_t fallback) {
    if (!body.contains("quantity"))
        return fallback;
    const auto quantity = fields.optionalInt("quantity");
    if (!quantity || *quantity < 1 || *quantity > 100000) {
        fields.fail("quantity", "La quantité doit être comprise entre 1 et 100000.");
        return fallback;
    }
    return *quantity;
}

Reply lotsOfPrinting(Context& context) {
    const std::int64_t printingId = context.pathId(1);
    db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
    // Tells an unknown printing, answered with 404, from a known one of which the user has no
    // copies, answered with an empty list.
    if (!store::Cards(context.db, context.settings.publicUrl).cardOfPrinting(printingId))
        throw http::notFound();
    Json lots = Json::array();
    for (const store::Lot& lot : store::Lots(context.db).of(context.userId, printingId))
        lots.push_back(store::Lots::json(lot));
    snapshot.commit();
    return Reply::json({{"data", std::move(lots)}});
}

Reply addLot(Context& context) {
    const std::int64_t printingId = context.pathId(1);
    const Json body = context.body();
    http::Fields fields(body);
    // A new lot starts from default details, so whatever the request leaves out keeps its default.
    const store::LotDetails details = lotDetails(body, fields, {});
    const std::int64_t quantity = lotQuantity(body, fields, 1);
    // Problems with the details and with the quantity are gathered and reported together, before
    // any transaction is opened.
    fields.check();
    db::Transaction tx(context.db);
    if (!store::Cards(context.db, context.settings.publicUrl).cardOfPrinting(printingId))
        throw http::notFound();
    const std::int64_t lotId =
        store::Collection(context.db).addLot(context.userId, printingId, details, quantity);
    // Read back inside the transaction, so the answer shows the lot as stored and not as
    // requested.
    const store::Lot lot =
        http::present(store::Lots(context.db).lot(context.userId, lotId, nullptr));
    tx.commit();
    return Reply::json({{"data", store::Lots::json(lot)}}, 201);
}

// The lot of this printing the path names, or 404.
store::Lot lotOfPath(Context& context, std::int64_t printingId) {
    // Despite its name this receives the id of the printing the lot belongs to, as the comparison
    // below shows. A lot of the user's that is reached through another printing's path is answered
    // with 404, so callers can rely on the two ids matching.
    std::int64_t owner = 0;
    auto lot = store::Lots(context.db).lot(context.userId, context.pathId(2), &owner);
    if (!lot || owner != printingId)
        throw http::notFound();
    return *lot;
}

Reply changeLot(Context& context) {
    const std::int64_t printingId = context.pathId(1);
    context.pathId(2);
    const Json body = context.body();
    db::Transaction tx(context.db);
    // Read inside the transaction that changes it, because these old values serve both as the base
    // for the new details and as the counts to be taken away below.
    const store::Lot before = lotOfPath(context, printingId);
    http::Fields fields(body);
    // Starting from the stored details makes this a partial update: only the members that were
    // sent change.
    const store::LotDetails details = lotDetails(body, fields, before.details);
    const std::int64_t quantity = lotQuantity(body, fields, before.quantity);
    fields.check();
    store::Lots lots(context.db);
    // The lot may be known by another id afterwards, so the read below uses the id returned here
    // and not before.id.
    const std::int64_t lotId =
        lots.change(context.userId, printingId, before.id, details, quantity);
    // Brings the collection's counts in line with the lot, given as copies and foil copies before,
    // then after. Three nonfoil copies that become two foil ones are passed as 3, 0, 2, 2. Without
    // this call the counts would still describe the old lot.
    store::Collection(context.db)
        .lotChanged(context.userId, printingId, before.quantity,
                    before.details.foil() ? before.quantity : 0, quantity,
                    details.foil() ? quantity : 0);
    const store::Lot after = http::present(lots.lot(context.userId, lotId, nullptr));
    tx.commit();
    return Reply::json({{"data", store::Lots::json(after)}});
}

Reply removeLot(Context& context) {
    const std::int64_t printingId = context.pathId(1);
    db::Transaction tx(context.db);
    // Kept as a copy, because the quantity and finish are still needed for the counts once the row
    // is removed.
    const store::Lot lot = lotOfPath(context, printingId);
    store::Lots(context.db).remove(lot.id);
    // Takes the lot's copies off the collection's counts, total first and then the foil share: a
    // lot of two foil copies passes 2 and 2, a nonfoil one 2 and 0.
    store::Collection(context.db)
        .removeCopies(context.userId, printingId, lot.quantity,
                      lot.details.foil() ? lot.quantity : 0);
    tx.commit();
    return Reply::noContent();
}

// Sets how many copies of a printing lie in one sub-collection, or outside all of them when the id
// is null. The quantity is the new number for that place and not a difference.
Reply setAllocation(Context& context) {
    const std::int64_t printingId = context.pathId(1);
    const Json body = context.body();
    http::Fields fields(body);
    // The key has to be present even when its value is null, so that a forgotten field is not
    // taken for a deliberate "no sub-collection".
    if (!body.contains("sub_collection_id"))
        fields.fail("sub_collection_id", "Le champ sous-collection est obligatoire.");
    const auto subCollectionId = fields.optionalInt("sub_collection_id");
    const std::int64_t quantity = fields.requiredInt("quantity", "quantité");
    if (quantity < 0 || quantity > 100000)
        fields.fail("quantity", "La quantité doit être comprise entre 0 et 100000.");
    fields.check();

    db::Transaction tx(context.db);
    store::Collection collection(context.db);
    if (!store::Cards(context.db, context.settings.publicUrl).cardOfPrinting(printingId))
        throw http::notFound();
    // Looked up together with the user, so copies cannot be placed in another user's
    // sub-collection.
    if (subCollectionId && !collection.subCollection(context.userId, *subCollectionId))
        throw http::notFound();
    // No copies of a printing one does not own: nothing to record, and it stays not owned.
    if (quantity == 0 && !collection.owns(context.userId, printingId)) {
        // Nothing was written on this path; the commit simply closes the transaction before the
        // early answer.
        tx.commit();
        return Reply::json({{"printingId", printingId},
                            {"owned", false},
                            {"quantity", 0},
                            {"allocations", Json::array()}});
    }
    collection.setAllocation(context.userId, printingId, subCollectionId, quantity);
    Json allocations = collection.allocations(context.userId, printingId);
    tx.commit();
    // The quantity in the answer is the sum over every place, not the number just set: one copy
    // set here beside two elsewhere is reported as 3.
    std::int64_t total = 0;
    for (const Json& entry : allocations)
        total += entry["quantity"].get<std::int64_t>();
    return Reply::json({{"printingId", printingId},
                        {"owned", true},
                        {"quantity", total},
                        {"allocations", std::move(allocations)}});
}

// Gives the checked name of a sub-collection, at most 100 long, or throws with the field's error.
std::string nameOf(const Json& body) {
    http::Fields fields(body);
    const std::string name = fields.requiredText("name", "nom", 100);
    fields.check();
    return name;
}

} // namespace

// Reads the period and currency of a price history, also for the printing prices among the card
// routes. Absent parameters keep the defaults of HistoryWindow. A bad value answers 400, with the
// message repeated under the parameter's name so that a client can attach it to the right field.
HistoryWindow historyWindow(const Context& context) {
    HistoryWindow window;
    if (const auto raw = context.query("days")) {
        const auto days = text::parseInt(*raw);
        // The upper limit, ten years of 365 days, also keeps the cast to int below from losing
        // anything.
        if (!days || *days < 1 || *days > 3650) {
            http::ApiError error(400, "Le paramètre days doit être un entier entre 1 et 3650.");
            error.errors = {{"days", {error.what()}}};
            throw error;
        }
        window.days = static_cast<int>(*days);
    }
    if (const auto raw = context.query("currency")) {
        // Case does not matter: "USD" and "usd" are the same. For "eur" neither branch runs and
        // the window's initial currency stands.
        const std::string currency = text::lower(*raw);
        if (currency == "usd") {
            window.currency = store::Currency::Usd;
        } else if (currency != "eur") {
            http::ApiError error(400, "Le paramètre currency doit valoir eur ou usd.");
            error.errors = {{"currency", {error.what()}}};
            throw error;
        }
    }
    return window;
}

void addCollectionRoutes(http::Router& router) {
    router.get(kBase + "/collection/value-history", [](Context& context) {
        const HistoryWindow window = historyWindow(context);
        db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
        Json history =
            store::PriceHistory(context.db, context.valueHistoryCache)
                .valueHistory(context.userId, window.days, window.currency, days::today());
        snapshot.commit();
        return Reply::json(std::move(history));
    });
    router.get(kBase + "/collection/movers", [](Context& context) {
        // Not const, unlike in the other handlers, because the period is replaced below. The query
        // itself has to be asked whether days was sent: the window cannot tell a default from the
        // same number given explicitly.
        HistoryWindow window = historyWindow(context);
        // A month unless asked: what the home page's change counts.
        if (!context.query("days"))
            window.days = 30;
        db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
        Json movers = store::PriceHistory(context.db)
                          .movers(context.userId, window.days, window.currency, days::today());
        snapshot.commit();
        return Reply::json(std::move(movers));
    });
    router.post(kBase + "/collection/printings/{id}", ownPrinting);
    router.del(kBase + "/collection/printings/{id}", disownPrinting);
    router.patch(kBase + "/collection/printings/{id}/allocation", setAllocation);
    router.get(kBase + "/collection/printings/{id}/copies", lotsOfPrinting);
    router.post(kBase + "/collection/printings/{id}/copies", addLot);
    router.patch(kBase + "/collection/printings/{id}/copies/{lotId}", changeLot);
    router.del(kBase + "/collection/printings/{id}/copies/{lotId}", removeLot);
}

void addSubCollectionRoutes(http::Router& router) {
    router.get(kBase + "/sub-collections", [](Context& context) {
        return Reply::json(
            {{"data", store::Collection(context.db).subCollections(context.userId)}});
    });
    // Writes are stored, read back and committed before anything is answered.
    router.post(kBase + "/sub-collections", [](Context& context) {
        // Checked before the transaction opens, so a bad name never reaches the database.
        const std::string name = nameOf(context.body());
        db::Transaction tx(context.db);
        Json created = store::Collection(context.db).createSubCollection(context.userId, name);
        tx.commit();
        return Reply::json({{"data", std::move(created)}}, 201);
    });
    router.patch(kBase + "/sub-collections/{id}", [](Context& context) {
        const std::int64_t id = context.pathId(1);
        db::Transaction tx(context.db);
        store::Collection collection(context.db);
        // Existence comes before the name: an unknown id answers 404 even if the name sent with it
        // is invalid as well.
        if (!collection.subCollection(context.userId, id))
            throw http::notFound();
        const std::string name = nameOf(context.body());
        collection.renameSubCollection(context.userId, id, name);
        // Read again after the renaming, so that the answer carries the stored name.
        Json renamed = http::present(collection.subCollection(context.userId, id));
        tx.commit();
        return Reply::json({{"data", std::move(renamed)}});
    });
    router.del(kBase + "/sub-collections/{id}", [](Context& context) {
        db::Transaction tx(context.db);
        // The deletion itself reports whether this user had such a sub-collection, so no separate
        // lookup is needed; a second identical request answers 404.
        if (!store::Collection(context.db).deleteSubCollection(context.userId, context.pathId(1)))
            throw http::notFound();
        tx.commit();
        return Reply::noContent();
    });
}

} // namespace lumora::api
