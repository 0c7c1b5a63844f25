/*
 * Reads the lots of one printing into maps ready for display and sends a lot's edited details
 * back. A new printing id starts reload(), whose answer replaces the whole list. save() checks the
 * price, sends one change and, once it succeeds, reads the list again instead of patching it. A
 * ticket number lets only the latest read land, and m_saving allows one change at a time. The
 * static helpers turn codes into dialog entries and texts, and typed prices into numbers.
 */
#include "features/collection/presentation/widgets/copies_editor_model.h"

#include "core/async/delivered.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/collection_repository.h"
#include "shared/models/copy_details.h"

#include <QPointer>
#include <QRegularExpression>

namespace lumora {

namespace {

// Any other code, the empty one included, is shown as euros, which matches the default that save()
// sends.
QString currencySymbol(const QString& currency) {
    return currency == u"USD"   ? QStringLiteral("$")
           : currency == u"GBP" ? QStringLiteral("£")
                                : QStringLiteral("€");
}

// With none set, the list opens with an entry whose value is empty; save() sends such a value as
// null.
QVariantList entries(const QStringList& codes, QString (*name)(const QString&), bool none) {
    QVariantList list;
    if (none)
        list.append(QVariantMap{{QStringLiteral("text"),
                                 QCoreApplication::translate("CopiesEditorModel", "Non précisé")},
                                {QStringLiteral("value"), QString()}});
    for (const QString& code : codes)
        list.append(
            QVariantMap{{QStringLiteral("text"), name(code)}, {QStringLiteral("value"), code}});
    return list;
}

// The dialog needs a text for each finish, so one without a name gets a label here. lotText()
// leaves such a finish out instead.
QString finishLabel(const QString& finish) {
    const QString name = copy_details::finishName(finish);
    return name.isEmpty() ? QCoreApplication::translate("CopiesEditorModel", "Normale") : name;
}

} // namespace

CopiesEditorModel::CopiesEditorModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {}

void CopiesEditorModel::setPrintingId(qint64 id) {
    if (id == m_printingId)
        return;
    m_printingId = id;
    emit printingIdChanged();
    reload();
}

void CopiesEditorModel::setPrinting(const PrintingModel& printing) {
    // Stored before the id, so that handlers of printingIdChanged already read the new printing.
    m_printing = printing;
    setPrintingId(printing.id());
}

int CopiesEditorModel::finishIndex(const QString& finish) {
    // indexOf() gives -1 for an unknown finish, which becomes 0, the first entry. The indexes
    // match finishEntries() because that list has no leading "none" entry.
    return int(std::max<qsizetype>(0, copy_details::finishes().indexOf(finish)));
}

QString CopiesEditorModel::languageText(const QString& language) {
    return language.isEmpty() ? QCoreApplication::translate("CopiesEditorModel", "Non précisé")
                              : copy_details::languageName(language);
}

QVariantList CopiesEditorModel::finishEntries() {
    return entries(copy_details::finishes(), finishLabel, false);
}

QVariantList CopiesEditorModel::conditionEntries() {
    return entries(copy_details::conditions(), copy_details::conditionName, true);
}

QVariantList CopiesEditorModel::languageEntries() {
    return entries(copy_details::languages(), copy_details::languageName, true);
}

// The outer optional says whether the text could be read, the inner one whether it names a price.
// Blank text gives a filled outer with an empty inner, "1,50 €" gives 1.5, and "abc" gives an
// empty outer.
std::optional<std::optional<double>> CopiesEditorModel::parsePrice(const QString& text) {
    QString cleaned = text.trimmed();
    // Inner spaces go too, so "1 200,50" is read as 1200.5.
    cleaned.remove(QRegularExpression(QStringLiteral("[€$£\\s]")));
    if (cleaned.isEmpty())
        return std::optional<double>();
    cleaned.replace(u',', u'.');
    bool ok = false;
    const double amount = cleaned.toDouble(&ok);
    if (!ok || amount < 0 || !std::isfinite(amount) || amount > 1e7)
        return std::nullopt;
    return std::optional<double>(amount);
}

// Details without a text are skipped. A lot of 3 with none at all reads "3 × sans précision", and
// a price of 1.5 is written "1.50".
QString CopiesEditorModel::lotText(const CopyLot& lot) {
    QStringList parts;
    if (const QString finish = copy_details::finishName(lot.finish); !finish.isEmpty())
        parts.append(finish);
    if (const QString mark = copy_details::conditionMark(lot.condition); !mark.isEmpty())
        parts.append(mark);
    if (!lot.language.isEmpty())
        parts.append(copy_details::languageMark(lot.language));
    if (lot.purchasePrice)
        parts.append(QStringLiteral("%1 %2")
                         .arg(*lot.purchasePrice, 0, 'f', 2)
                         .arg(currencySymbol(lot.purchaseCurrency)));
    const QString count = QStringLiteral("%1 ×").arg(lot.quantity);
    return parts.isEmpty() ? tr("%1 sans précision").arg(count)
                           : count + u' ' + parts.join(QStringLiteral(" · "));
}

void CopiesEditorModel::reload() {
    // Without a printing there is nothing to read; ids start above 0 here.
    if (m_printingId <= 0)
        return;
    m_loading = true;
    m_errorText.clear();
    // Announces the loading state; the previous lots stay in the list until an answer replaces
    // them.
    emit lotsChanged();
    // Each read takes the next number. If read 2 starts before read 1 answers, answer 1 finds
    // m_ticket at 2 and is dropped, and loading stays true until answer 2.
    const int ticket = ++m_ticket;
    deliverTo<QList<CopyLot>>(
        this, read(collectionRepositoryProvider)->lots(m_printingId),
        [this, ticket](std::optional<QList<CopyLot>> lots, QString failure) {
            if (ticket != m_ticket)
                return; // a newer read is on its way
            m_loading = false;
            m_errorText = failure;
            // The value is dereferenced only when there is no failure text, so this relies on
            // deliverTo giving one or the other. After a failure the list is left as it was.
            if (failure.isEmpty()) {
                m_lots.clear();
                for (const CopyLot& lot : *lots) {
                    m_lots.append(
                        QVariantMap{{QStringLiteral("id"), lot.id},
                                    {QStringLiteral("quantity"), lot.quantity},
                                    {QStringLiteral("text"), lotText(lot)},
                                    {QStringLiteral("finish"), lot.finish},
                                    {QStringLiteral("condition"), lot.condition},
                                    {QStringLiteral("language"), lot.language},
                                    {QStringLiteral("price"),
                                     lot.purchasePrice ? QString::number(*lot.purchasePrice, 'f', 2)
                                                       : QString()},
                                    {QStringLiteral("currency"), lot.purchaseCurrency}});
                }
            }
            emit lotsChanged();
        });
}

void CopiesEditorModel::save(qint64 lotId, const QString& finish, const QString& condition,
                             const QString& language, const QString& priceText) {
    if (m_saving)
        return;
    // Empty only for unreadable text; a blank field passes and later clears the price.
    const auto price = parsePrice(priceText);
    if (!price) {
        MessageQueue::instance()->showError(tr("Prix d'achat illisible : %1").arg(priceText), 4000);
        return;
    }
    // Looked up in the loaded lots, as the editor passes no currency. A lot id not found there
    // leaves it empty.
    QString currency;
    for (const QVariant& lot : std::as_const(m_lots))
        if (lot.toMap().value(QStringLiteral("id")).toLongLong() == lotId)
            currency = lot.toMap().value(QStringLiteral("currency")).toString();
    // An empty condition or language and a blank price are sent as null rather than left out. The
    // currency is added only together with a price.
    nlohmann::ordered_json changes = {
        {"finish", finish.toStdString()},
        {"condition", condition.isEmpty() ? nlohmann::ordered_json(nullptr)
                                          : nlohmann::ordered_json(condition.toStdString())},
        {"language", language.isEmpty() ? nlohmann::ordered_json(nullptr)
                                        : nlohmann::ordered_json(language.toStdString())},
        {"purchase_price",
         *price ? nlohmann::ordered_json(**price) : nlohmann::ordered_json(nullptr)}};
    // A price given without a currency is in euros; the one a lot already had stays.
    if (*price)
        changes["purchase_currency"] =
            (currency.isEmpty() ? QStringLiteral("EUR") : currency).toStdString();
    m_saving = true;
    emit savingChanged();
    deliverTo<CopyLot>(
        this,
        read(collectionRepositoryProvider)->changeLot(m_printingId, lotId, std::move(changes)),
        [this](std::optional<CopyLot>, QString failure) {
            // Cleared before the failure test, so that a refused change can be submitted again.
            m_saving = false;
            emit savingChanged();
            if (!failure.isEmpty()) {
                MessageQueue::instance()->showError(tr("Erreur : %1").arg(failure));
                return;
            }
            // The lists' foil marks and the collection's value follow the change.
            invalidateCollectionValue(scope());
            collectionImportEventProvider.set(scope(), read(collectionImportEventProvider) + 1);
            emit saved();
            reload();
        });
}

} // namespace lumora
