#pragma once

#include "features/collection/data/collection_repository.h"
#include "features/collection/data/import_preview.h"

#include <QAbstractListModel>
#include <QBitArray>
#include <QHash>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lumora {

// The rows of an import preview, one per entry of the server's answer (a line of the file, with
// the lines merged into it), as the preview table shows them: what each adds, the printing it
// found or why it is skipped. The user unticks entries and chooses a printing for those that
// could mean several; `choices()` is what the import then sends. A filter shows only the
// skipped (or only the ambiguous) entries; ticks and choices are kept across filters.
class ImportPreviewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The import preview's rows belong to its page")
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // What the ticked entries add, and how many of the ambiguous ones are ticked.
    Q_PROPERTY(qint64 includedCopies READ includedCopies NOTIFY includedChanged)
    Q_PROPERTY(int includedEntries READ includedEntries NOTIFY includedChanged)
public:
    enum Role {
        LineRole = Qt::UserRole + 1,
        LinesTextRole,
        RawRole,
        StatusRole,
        ReasonRole,
        QuantityRole,
        FinishRole,
        ConditionRole,
        LanguageRole,
        PriceRole,
        DetailsRole,
        NameRole,
        SetCodeRole,
        SetNameRole,
        CollectorNumberRole,
        ImageUrlRole,
        NewestPrintingRole,
        CandidateCountRole,
        IncludedRole,
        ChosenRole,
    };

    explicit ImportPreviewModel(QObject* parent = nullptr);

    // A new preview: every entry that adds something ticked, no choice made, the filter kept.
    void setPreview(std::shared_ptr<const ImportPreview> preview);
    const ImportPreview* preview() const { return m_preview.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // `all`, `skipped` or `ambiguous`.
    QString filter() const { return m_filter; }
    void setFilter(const QString& filter);
    int count() const { return rowCount(); }
    qint64 includedCopies() const { return m_includedCopies; }
    int includedEntries() const { return m_includedEntries; }

    // Ticks or unticks the entry of `row` (a skipped one has nothing to tick).
    Q_INVOKABLE void setIncluded(int row, bool included);
    // Ticks or unticks every entry the filter shows.
    Q_INVOKABLE void setAllIncluded(bool included);
    // The printings the entry of `row` could mean: {id, name, setCode, setName,
    // collectorNumber, imageUrl, chosen} each, the one it takes now `chosen`.
    Q_INVOKABLE QVariantList candidates(int row) const;
    // The same as a menu's entries: {text: "KHM 276 — Kaldheim", value: id}, the one taken marked.
    Q_INVOKABLE QVariantList candidateEntries(int row) const;
    // Takes one of those printings for the entry of `row`.
    Q_INVOKABLE void choose(int row, qint64 printingId);

    // The unticked entries' lines and the chosen printings, every merged line of an entry named.
    ImportChoices choices() const;

Q_SIGNALS:
    void filterChanged();
    void countChanged();
    void includedChanged();

private:
    const PreviewLine& entryAt(int row) const { return m_preview->lines.at(m_shown.at(row)); }
    qint64 printingOf(int entry) const;
    void rebuildShown();
    void recount();

    std::shared_ptr<const ImportPreview> m_preview;
    QString m_filter = QStringLiteral("all");
    QList<int> m_shown; // the entries the filter shows, by index in the preview
    QBitArray m_excluded;
    QHash<int, qint64> m_chosen; // entry -> printing
    qint64 m_includedCopies = 0;
    int m_includedEntries = 0;
};

} // namespace lumora
