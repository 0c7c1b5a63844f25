#pragma once

#include "core/state/view_model.h"
#include "shared/models/printing_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

struct CopyLot;

// The copies of one printing as lots (copies alike in finish, condition, language and purchase
// price), for the allocation sheet: each shown with its count and details, and changed from
// the lot editor. A change that makes a lot alike to another merges them on the server; the
// list is read again after each change.
class CopiesEditorModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The printing whose copies are shown (its id is what is needed).
    Q_PROPERTY(
        lumora::PrintingModel printing READ printing WRITE setPrinting NOTIFY printingIdChanged)
    // {id, quantity, text, finish, condition, language, price, currency} each; `text` is "2 ×
    // Foil · NM · FR · 1.50 €", the others what the editor starts from (price as typed: "1.50").
    Q_PROPERTY(QVariantList lots READ lots NOTIFY lotsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY lotsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY lotsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // The editor's choices, as {text, value} entries (condition and language start with "none").
    Q_PROPERTY(QVariantList finishEntries READ finishEntries CONSTANT)
    Q_PROPERTY(QVariantList conditionEntries READ conditionEntries CONSTANT)
    Q_PROPERTY(QVariantList languageEntries READ languageEntries CONSTANT)

public:
    explicit CopiesEditorModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    qint64 printingId() const { return m_printingId; }
    void setPrintingId(qint64 id);
    const PrintingModel& printing() const { return m_printing; }
    void setPrinting(const PrintingModel& printing);
    // Where a finish stands among finishEntries; a language's name as languageEntries give it.
    Q_INVOKABLE static int finishIndex(const QString& finish);
    Q_INVOKABLE static QString languageText(const QString& language);
    QVariantList lots() const { return m_lots; }
    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    bool saving() const { return m_saving; }
    static QVariantList finishEntries();
    static QVariantList conditionEntries();
    static QVariantList languageEntries();

    // A price as typed: blank is none (`std::optional` holding none), "1,50" or "1.5" or
    // "1,50 €" an amount of 0 or more; anything else is no price at all (nothing).
    static std::optional<std::optional<double>> parsePrice(const QString& text);
    // "2 × Foil · NM · FR · 1,50 €".
    static QString lotText(const CopyLot& lot);

    Q_INVOKABLE void reload();
    // Saves the lot's details (empty condition or language: none said); a price that reads as
    // none is refused with a message and nothing is sent.
    Q_INVOKABLE void save(qint64 lotId, const QString& finish, const QString& condition,
                          const QString& language, const QString& priceText);

Q_SIGNALS:
    void printingIdChanged();
    void lotsChanged();
    void savingChanged();
    // A change went through: the editor closes.
    void saved();

private:
    qint64 m_printingId = 0;
    PrintingModel m_printing;
    QVariantList m_lots;
    bool m_loading = false;
    QString m_errorText;
    bool m_saving = false;
    int m_ticket = 0;
};

} // namespace lumora
