/*
 * Lists, creates, renames and deletes sub-collections, one request per method. As the client
 * pointer is copied into a local before each wait, a request can finish after the repository is
 * gone.
 */
#include "features/collection/data/sub_collection_repository.h"

#include "core/api/api_client.h"
#include "core/api/backend_contract.h"

namespace lumora {

namespace {

// The body shared by create and rename, so both send the name in the same form.
nlohmann::ordered_json nameBody(const QString& name) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["name"] = name.toStdString();
    return body;
}

} // namespace

QCoro::Task<QList<SubCollectionModel>> SubCollectionRepository::getAll() {
    const auto client = m_client;
    const ApiResponse response = co_await client->get(endpoints::subCollections);
    co_return response.list<SubCollectionModel>();
}

QCoro::Task<SubCollectionModel> SubCollectionRepository::create(QString name) {
    const auto client = m_client;
    nlohmann::ordered_json body = nameBody(name);
    const ApiResponse response = co_await client->post(endpoints::subCollections, std::move(body));
    co_return response.record<SubCollectionModel>();
}

// Returns the record from the answer rather than one built from `name`, so the caller shows what
// the backend stored.
QCoro::Task<SubCollectionModel> SubCollectionRepository::rename(qint64 id, QString name) {
    const auto client = m_client;
    nlohmann::ordered_json body = nameBody(name);
    const ApiResponse response =
        co_await client->patch(endpoints::subCollection(id), std::move(body));
    co_return response.record<SubCollectionModel>();
}

QCoro::Task<> SubCollectionRepository::remove(qint64 id) {
    const auto client = m_client;
    co_await client->del(endpoints::subCollection(id));
}

} // namespace lumora
