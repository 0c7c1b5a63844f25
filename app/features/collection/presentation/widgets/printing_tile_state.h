#pragma once

#include "core/state/view_model.h"
#include "shared/models/card_model.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What the card detail and the sub-collections draw from records, kept out of QML so that the
// tables and the number forms are one piece each.
class CardDetailFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The disc colour of a colour-identity letter (W, U, B, R, G; grey for anything else).
    Q_INVOKABLE static QColor manaColor(const QString& letter);
    // The dot colour of a rarity word, compared exactly (grey for unknown words and none).
    Q_INVOKABLE static QColor rarityColor(const QString& rarity);
    // "2.50 €" (two decimals, a point); empty without a price.
    Q_INVOKABLE static QString priceText(const QVariant& priceEur);
    // "NEO · #228", or the set code alone without a collector number.
    Q_INVOKABLE static QString setLine(const QString& setCode, const QVariant& collectorNumber);
    // "3 cartes", "1 carte", "0 cartes": how many printings a sub-collection holds.
    Q_INVOKABLE static QString cardCountText(qint64 cardCount);
    // What an Image loads a card picture address from (the card picture provider); empty for
    // no address.
    Q_INVOKABLE static QString pictureSource(const QString& url);
};

// One printing tile of the card detail: whether the printing is owned (the owned overlay over
// the record's flag, notified only when it flips) and the copies the tile knows of. The copies
// start from the record and change when the allocation sheet hands back a distribution, or when
// this tile's own toggle owns the printing and the backend answers with its copies.
class PrintingTileState : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::CardModel card READ card WRITE setCard NOTIFY recordChanged)
    Q_PROPERTY(lumora::PrintingModel printing READ printing WRITE setPrinting NOTIFY recordChanged)
    Q_PROPERTY(bool owned READ owned NOTIFY ownedChanged)
    Q_PROPERTY(QVariantList allocations READ allocationList NOTIFY allocationsChanged)
    Q_PROPERTY(int total READ totalInt NOTIFY allocationsChanged)
    Q_PROPERTY(bool hasSubCollection READ hasSubCollection NOTIFY allocationsChanged)
    Q_PROPERTY(QString pictureSource READ pictureSource NOTIFY recordChanged)

public:
    explicit PrintingTileState(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    const CardModel& card() const { return m_card; }
    void setCard(const CardModel& card);
    const PrintingModel& printing() const { return m_printing; }
    void setPrinting(const PrintingModel& printing);

    bool owned() const { return m_owned; }
    const QList<AllocationModel>& allocations() const { return m_allocations; }
    QVariantList allocationList() const;
    qint64 total() const;
    int totalInt() const { return int(total()); }
    bool hasSubCollection() const;
    QString pictureSource() const;

    Q_INVOKABLE void toggleOwned();
    // The distribution the allocation sheet handed back with "Terminé".
    Q_INVOKABLE void applyAllocations(const QVariantList& allocations);

Q_SIGNALS:
    void recordChanged();
    void ownedChanged();
    void allocationsChanged();

private:
    void refreshOwned();
    void setAllocations(QList<AllocationModel> allocations);

    CardModel m_card;
    PrintingModel m_printing;
    bool m_hasPrinting = false;
    bool m_owned = false;
    QList<AllocationModel> m_allocations;
};

} // namespace lumora
