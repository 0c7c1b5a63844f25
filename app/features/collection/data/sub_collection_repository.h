#pragma once

#include "shared/models/sub_collection_model.h"

#include <QCoroTask>

#include <memory>

namespace lumora {

class ApiClient;

// The user's sub-collections on the backend. Stateless; every failure is the client's ApiError
// (or a DecodeError for a body of the wrong shape).
class SubCollectionRepository {
public:
    explicit SubCollectionRepository(std::shared_ptr<ApiClient> client)
        : m_client(std::move(client)) {}

    // The list, bare or wrapped in `data`.
    QCoro::Task<QList<SubCollectionModel>> getAll();
    QCoro::Task<SubCollectionModel> create(QString name);
    QCoro::Task<SubCollectionModel> rename(qint64 id, QString name);
    // DELETE; the answer is not read.
    QCoro::Task<> remove(qint64 id);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lumora
