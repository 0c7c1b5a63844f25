#include "features/collection/data/card_pages.h"

#include "core/api/api_error.h"
#include "core/state/settled_value.h"

namespace lumora {

CardPageList::Fetcher cardPageFetcher(ProviderContainer* scope, const CardPageFamily& pages) {
    QPointer<ProviderContainer> alive(scope);
    return [alive, &pages](const CardFilterPtr&, int page, int) -> QCoro::Task<Page<CardModel>> {
        if (!alive)
            throw ApiError(ApiError::Kind::Cancelled, QStringLiteral("Requête annulée."));
        const auto& member = pages(page);
        using Element = FutureProvider<Page<CardModel>>::Element;
        if (auto* existing = static_cast<Element*>(alive->existingElement(member));
            existing && existing->value().hasError())
            existing->invalidate();
        co_return co_await settledValue(*alive, member);
    };
}

} // namespace lumora
