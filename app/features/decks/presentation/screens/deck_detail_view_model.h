#pragma once

#include "core/list/paged_list_model.h"
#include "core/state/view_model.h"
#include "shared/models/card_roles.h"
#include "shared/models/deck_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace lumora {

// One deck's page: its cards by section with removal, and the validation banner. The deck handed
// over with the navigation stands in until the first load ends.
class DeckDetailViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Body body READ body NOTIFY deckChanged)
    Q_PROPERTY(QString title READ title NOTIFY deckChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY deckChanged)
    Q_PROPERTY(QString format READ format NOTIFY deckChanged)
    // "n cartes": the number of entries, whatever n is.
    Q_PROPERTY(QString cardCountText READ cardCountText NOTIFY deckChanged)
    Q_PROPERTY(QString description READ description NOTIFY deckChanged)
    // { title, sideboard, rows } per section shown; rows is the section's card list model
    // (roles of ListRoles<DeckCardModel>).
    Q_PROPERTY(QVariantList sections READ sections NOTIFY deckChanged)
    Q_PROPERTY(Banner banner READ banner NOTIFY validationChanged)
    Q_PROPERTY(QString bannerSummary READ bannerSummary NOTIFY validationChanged)
    Q_PROPERTY(QString bannerIllegal READ bannerIllegal NOTIFY validationChanged)
    Q_PROPERTY(QString bannerMissing READ bannerMissing NOTIFY validationChanged)

public:
    enum class Body { Loading, Error, Deck };
    Q_ENUM(Body)
    enum class Banner { Hidden, Checking, Complete, Problems };
    Q_ENUM(Banner)

    explicit DeckDetailViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    // Watches the deck `id`; `extra` is the deck the navigation handed over, if any.
    void open(qint64 id, std::optional<DeckModel> extra);
    // From QML: the route's id and its optional deckModel (a nameless default when none).
    Q_INVOKABLE void openFromRoute(double id, const QVariant& extra);

    Body body() const;
    QString title() const;
    QString errorText() const;
    QString format() const;
    QString cardCountText() const;
    QString description() const;
    QVariantList sections();
    Banner banner() const;
    QString bannerSummary() const;
    QString bannerIllegal() const;
    QString bannerMissing() const;

    // Loads the deck and its validation again.
    Q_INVOKABLE void refresh();
    // Loads the deck again (its validation stays).
    Q_INVOKABLE void retry();
    // Takes the card off the deck's main part or its sideboard; the deck is loaded again, the
    // validation is not.
    Q_INVOKABLE void removeCard(qint64 cardId, bool fromSideboard);

Q_SIGNALS:
    void deckChanged();
    void validationChanged();

private:
    // The loaded deck, else the one handed over, else none.
    std::optional<DeckModel> shownDeck() const;
    void refreshRows();

    using DeckRows = PagedListModel<DeckCardModel, int>;
    DeckRows m_commander{nullptr};
    DeckRows m_mainDeck{nullptr};
    DeckRows m_sideboard{nullptr};

    qint64 m_id = 0;
    std::optional<DeckModel> m_extra;
    bool m_extraStandsIn = false;
    Subscription m_deckWatch;
    Subscription m_validationWatch;
};

} // namespace lumora
