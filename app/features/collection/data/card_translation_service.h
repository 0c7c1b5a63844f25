#pragma once

#include "core/api/api_client.h"
#include "core/state/providers.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace lumora {

// The answer of one lookup of a card's French text.
struct TranslationLookup {
    // The printed French text; none when there is none or the lookup could not be made.
    std::optional<QString> text;
    // True when the card database could not answer (network, time-out, server error, a body of
    // the wrong shape): nothing is known, and the next lookup asks again.
    bool unavailable = false;

    bool operator==(const TranslationLookup&) const = default;
};

// Looks up the French printed text of a card on the card database (its own client: no bearer
// token, 8 s time-outs, a User-Agent that says who to contact). Real answers — a text, or a
// search that found none — are kept for the rest of the run; failures are not.
class CardTranslationService {
public:
    CardTranslationService(QUrl baseUrl, const QString& contact);
    // For tests: a client of the caller's making.
    explicit CardTranslationService(std::shared_ptr<ApiClient> client);

    static QString userAgentFor(const QString& contact);
    // The text of a search answer: the first French printing with a printed text (a two-faced
    // card's face texts joined by a blank line), or none.
    static std::optional<QString> textOf(const nlohmann::ordered_json& answer);

    // Never fails.
    QCoro::Task<TranslationLookup> fetchTranslatedText(QString name);

    bool isCached(const QString& name) const;

private:
    static QString cacheKey(const QString& name);

    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<QHash<QString, std::optional<QString>>> m_cache;
};

extern const Provider<std::shared_ptr<CardTranslationService>> cardTranslationServiceProvider;

} // namespace lumora
