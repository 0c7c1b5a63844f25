/*
 * Hands a user their account as a downloadable JSON backup and loads such a backup back in. The
 * export is written inside one read transaction, so its sections describe the same moment. The
 * restore checks its parameter and reads the body first, then empties the account if asked and
 * fills it within a single transaction that is committed last.
 */
#include "api/routes.h"
#include "store/account_backup.h"

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

void addAccountRoutes(http::Router& router) {
    router.get(kBase + "/account/backup", [](Context& context) {
        db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
        Json backup = store::AccountBackup(context.db).write(context.userId);
        snapshot.commit();
        Reply reply = Reply::json(std::move(backup));
        reply.headers.emplace_back("Content-Disposition",
                                   "attachment; filename=\"lumora-sauvegarde.json\"");
        return reply;
    });
    // Into an empty account; `replace=1` first deletes what the account holds.
    router.post(kBase + "/account/restore", [](Context& context) {
        const std::string replace = context.query("replace").value_or("0");
        if (replace != "0" && replace != "1")
            throw http::invalid("replace", "Le paramètre replace vaut 1 ou 0.");
        const Json backup = context.body();
        db::Transaction tx(context.db);
        // SET LOCAL lasts until this transaction ends, so later work on the connection keeps its
        // own setting. It makes PostgreSQL plan each execution for its actual values instead of
        // reusing a generic plan.
        if (context.db.dialect() == db::Dialect::Postgres)
            context.db.exec("SET LOCAL plan_cache_mode = force_custom_plan");
        store::AccountBackup account(context.db);
        if (!account.isEmpty(context.userId)) {
            if (replace != "1")
                throw http::ApiError(409, "Ce compte n'est pas vide : restaurer le remplacerait "
                                          "(replace=1).");
            account.clear(context.userId);
        }
        account.restore(context.userId, backup);
        tx.commit();
        // These counts are taken from the backup that was sent, not read back from the database.
        return Reply::json({{"restored", true},
                            {"printings", backup["printings"].size()},
                            {"subCollections", backup["subCollections"].size()},
                            {"wishlist", backup["wishlist"].size()},
                            {"goals", backup["goals"].size()},
                            {"decks", backup["decks"].size()}});
    });
}

} // namespace lumora::api
