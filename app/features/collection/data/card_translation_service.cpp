/*
 * Looks up a card's French text by name and remembers the answers. fetchTranslatedText tries the
 * cache first, then sends the search and lets textOf pick a text from the printings. Its outcome
 * separates "there is no French text", which is cached, from "could not find out", which is only
 * logged, so a later call asks again.
 */
#include "features/collection/data/card_translation_service.h"

#include "core/logging.h"
#include "core/startup/startup_providers.h"

namespace lumora {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

const QString searchPath = QStringLiteral("/cards/search");
const QString language = QStringLiteral("fr");

// Gives none for a value that is no object or has no text under the key, but an empty string when
// the text is there and empty; textOf relies on that difference.
std::optional<QString> textMember(const Json& object) {
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find("printed_text");
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

// An exact-name search among the French printings, newest first.
QueryParams searchParams(const QString& name) {
    // For the name Shock, q becomes !"Shock" lang:fr. Passing both values to one arg call fills
    // the markers in a single pass, so a name that itself contains %2 is not altered.
    return QueryParams{{QStringLiteral("q"), QStringLiteral("!\"%1\" lang:%2").arg(name, language)},
                       {QStringLiteral("unique"), QStringLiteral("prints")},
                       {QStringLiteral("order"), QStringLiteral("released")}};
}

bool isNothingFound(const ApiError& error) {
    if (error.kind() != ApiError::Kind::BadResponse || error.status() != 404)
        return false;
    const Json* body = error.jsonBody();
    // The type is tested first because value() with a string default throws when the member exists
    // with another type, and this runs inside a catch handler.
    return body && body->is_object() && body->value("code", Json()).is_string() &&
           body->value("code", std::string()) == "not_found";
}

} // namespace

CardTranslationService::CardTranslationService(QUrl baseUrl, const QString& contact)
    : CardTranslationService(
          std::make_shared<ApiClient>(ApiConfig{.baseUrl = std::move(baseUrl),
                                                .connectTimeout = 8s,
                                                .receiveTimeout = 8s,
                                                .userAgent = userAgentFor(contact)},
                                      nullptr)) {}

// The cache sits behind a shared pointer so that a running lookup can co-own it and still write to
// it after the service is destroyed.
CardTranslationService::CardTranslationService(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
    , m_cache(std::make_shared<QHash<QString, std::optional<QString>>>()) {}

QString CardTranslationService::userAgentFor(const QString& contact) {
    return QStringLiteral("Lumora/1.0 (%1)").arg(contact);
}

QString CardTranslationService::cacheKey(const QString& name) {
    return name + u'|' + language;
}

bool CardTranslationService::isCached(const QString& name) const {
    return m_cache->contains(cacheKey(name));
}

std::optional<QString> CardTranslationService::textOf(const Json& answer) {
    if (!answer.is_object())
        throw DecodeError({}, QStringLiteral("expected an object"));
    const auto data = answer.find("data");
    // Absent or null data counts as "no French text" and gets cached, whereas data of any other
    // type than a list throws.
    if (data == answer.end() || data->is_null())
        return std::nullopt;
    if (!data->is_array())
        throw DecodeError(QStringLiteral("data"), QStringLiteral("expected a list"));
    // The first printing that yields a non-empty text wins. With a first printing whose text is
    // empty and a second with faces "A", "" and "B", the result is "A", a blank line, then "B".
    // The faces of a printing are looked at only if it has no text of its own.
    for (const Json& printing : *data) {
        QString taken;
        if (const auto text = textMember(printing)) {
            // A printed text, even an empty one, is this printing's whole answer.
            taken = *text;
        } else if (printing.is_object() && printing.contains("card_faces") &&
                   printing["card_faces"].is_array()) {
            QStringList faces;
            for (const Json& face : printing["card_faces"]) {
                if (const auto text = textMember(face); text && !text->isEmpty())
                    faces.append(*text);
            }
            taken = faces.join(QStringLiteral("\n\n"));
        }
        if (!taken.isEmpty())
            return taken;
    }
    return std::nullopt;
}

QCoro::Task<TranslationLookup> CardTranslationService::fetchTranslatedText(QString name) {
    const QString key = cacheKey(name);
    // The cached value is itself an optional, so the iterator decides: an entry holding none is a
    // known "no text" and returns without a request.
    if (const auto cached = m_cache->constFind(key); cached != m_cache->constEnd())
        co_return TranslationLookup{*cached, false};

    // The service may be gone by the time the answer comes; the client and cache stay with the
    // lookup.
    const auto client = m_client;
    const auto cache = m_cache;
    QueryParams params = searchParams(name);
    // Starts as unavailable and is replaced only once an answer has been understood, so a failed
    // request or a body textOf refuses keeps that mark.
    TranslationLookup outcome{std::nullopt, true};
    try {
        const ApiResponse response = co_await client->get(searchPath, std::move(params));
        outcome = TranslationLookup{textOf(response.json()), false};
    } catch (const ApiError& error) {
        // The card database answers a search that matched nothing with a 404 "not_found" error
        // object: a real answer (there is no French printing), unlike a 404 of a wrong address.
        if (isNothingFound(error))
            outcome = TranslationLookup{std::nullopt, false};
        else
            qCInfo(lumoraApi).noquote() << "French text lookup failed:" << error.text();
    } catch (const std::exception& error) {
        qCInfo(lumoraApi).noquote() << "French text lookup failed:" << error.what();
    }
    // Only real answers are stored; caching a time-out would hide the text for the rest of the
    // run.
    if (!outcome.unavailable)
        cache->insert(key, outcome.text);
    co_return outcome;
}

// KeepAlive lets the service, and with it the cache, outlast the pages that use it.
const Provider<std::shared_ptr<CardTranslationService>> cardTranslationServiceProvider(
    QStringLiteral("cardTranslationServiceProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        const StartupOptions& options = ref.read(startupOptionsProvider);
        return std::make_shared<CardTranslationService>(options.cardDbUrl, options.cardDbContact);
    });

} // namespace lumora
