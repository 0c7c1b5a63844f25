/*
 * Shows an import preview as a list that can be filtered, and records which entries to leave out
 * and which printing to use for each. The preview is shared and read-only; the user's decisions
 * sit beside it in m_excluded and m_chosen. Both are keyed by the entry's index in the preview,
 * while m_shown maps each visible row to such an index, so decisions survive a change of filter.
 * Methods that take a row must go through m_shown first. At the end choices() turns the decisions
 * into line numbers of the imported text.
 */
#include "features/collection/presentation/widgets/import_preview_model.h"

#include "core/startup/image_cache.h"
#include "shared/models/copy_details.h"

namespace lumora {

namespace {

QString statusName(PreviewStatus status) {
    switch (status) {
    case PreviewStatus::Matched:
        return QStringLiteral("matched");
    case PreviewStatus::Ambiguous:
        return QStringLiteral("ambiguous");
    case PreviewStatus::Skipped:
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        break;
    }
    return QStringLiteral("skipped");
}

// An empty image address stays empty instead of being turned into a provider source.
QVariantMap printingMap(const PreviewPrinting& printing, bool chosen) {
    return {{QStringLiteral("id"), printing.id},
            {QStringLiteral("name"), printing.name},
            {QStringLiteral("setCode"), printing.setCode.toUpper()},
            {QStringLiteral("setName"), printing.setName},
            {QStringLiteral("collectorNumber"), printing.collectorNumber},
            {QStringLiteral("imageUrl"), printing.imageUrl.isEmpty()
                                             ? QString()
                                             : CardImageProvider::sourceFor(printing.imageUrl)},
            {QStringLiteral("chosen"), chosen}};
}

} // namespace

ImportPreviewModel::ImportPreviewModel(QObject* parent)
    : QAbstractListModel(parent) {}

// A null preview is allowed and empties the list. Earlier decisions are dropped, because their
// indexes refer to the old entries.
void ImportPreviewModel::setPreview(std::shared_ptr<const ImportPreview> preview) {
    beginResetModel();
    m_preview = std::move(preview);
    const qsizetype entries = m_preview ? m_preview->lines.size() : 0;
    // One bit per entry, all clear, so each entry that is not skipped starts as included. A set
    // bit means left out.
    m_excluded = QBitArray(entries);
    m_chosen.clear();
    // Runs after m_chosen is cleared, since the "ambiguous" filter reads it, and inside the reset,
    // since it replaces all rows.
    rebuildShown();
    endResetModel();
    emit countChanged();
    recount();
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

// The user's pick wins over the preview's own printing. It needs a preview and a valid entry
// index, as the fallback is looked up even when a pick exists.
qint64 ImportPreviewModel::printingOf(int entry) const {
    return m_chosen.value(entry, m_preview->lines.at(entry).printingId);
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
    // Without a preview m_shown is empty, so this test also protects the uses of m_preview below.
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const int entry = m_shown.at(index.row());
    const PreviewLine& line = m_preview->lines.at(entry);
    const bool skipped = line.status == PreviewStatus::Skipped;
    // Null for a skipped line, and the roles below test it, so they give an empty string when
    // there is no printing to show.
    const PreviewPrinting* printing = skipped ? nullptr : m_preview->printing(printingOf(entry));
    switch (role) {
    case LineRole:
        return line.line;
    case LinesTextRole: {
        if (line.mergedLines.size() < 2)
            return QString::number(line.line);
        QStringList numbers;
        for (const int number : line.mergedLines)
            numbers.append(QString::number(number));
        return numbers.join(QStringLiteral(", "));
    }
    case RawRole:
        return line.raw;
    case StatusRole:
        // A pick settles an ambiguous entry, so it is reported as matched although the preview
        // still says otherwise.
        return m_chosen.contains(entry) ? QStringLiteral("matched") : statusName(line.status);
    case ReasonRole:
        return line.reason;
    case QuantityRole:
        return line.quantity;
    case FinishRole:
        return copy_details::finishName(line.finish);
    case ConditionRole:
        return copy_details::conditionMark(line.condition);
    case LanguageRole:
        return copy_details::languageMark(line.language);
    case PriceRole:
        if (!line.purchasePrice)
            return QString();
        return QStringLiteral("%1 %2")
            .arg(*line.purchasePrice, 0, 'f', 2)
            .arg(line.purchaseCurrency == u"USD"   ? QStringLiteral("$")
                 : line.purchaseCurrency == u"GBP" ? QStringLiteral("£")
                                                   : QStringLiteral("€"));
    case DetailsRole: {
        QStringList parts;
        // Asks data() for the single roles, so this text cannot drift from them; empty ones leave
        // no stray separator.
        for (int part : {FinishRole, ConditionRole, LanguageRole, PriceRole})
            if (QString text = data(index, part).toString(); !text.isEmpty())
                parts.append(text);
        return parts.join(QStringLiteral(" · "));
    }
    case NameRole:
        return printing ? printing->name : QString();
    case SetCodeRole:
        return printing ? printing->setCode.toUpper() : QString();
    case SetNameRole:
        return printing ? printing->setName : QString();
    case CollectorNumberRole:
        return printing ? printing->collectorNumber : QString();
    case ImageUrlRole:
        return printing && !printing->imageUrl.isEmpty()
                   ? CardImageProvider::sourceFor(printing->imageUrl)
                   : QString();
    case NewestPrintingRole:
        // The mark describes the preview's own selection and goes away once the user has picked a
        // printing.
        return line.newestPrinting && !m_chosen.contains(entry);
    case CandidateCountRole:
        return int(line.candidates.size());
    case IncludedRole:
        // A skipped line is reported as not included whatever its bit says.
        return !skipped && !m_excluded.testBit(entry);
    case ChosenRole:
        return m_chosen.contains(entry);
    default:
        return {};
    }
}

// QML delegates bind to these names, so renaming one here breaks them without a compile error.
QHash<int, QByteArray> ImportPreviewModel::roleNames() const {
    return {{LineRole, "line"},
            {LinesTextRole, "linesText"},
            {RawRole, "raw"},
            {StatusRole, "status"},
            {ReasonRole, "reason"},
            {QuantityRole, "quantity"},
            {FinishRole, "finish"},
            {ConditionRole, "condition"},
            {LanguageRole, "language"},
            {PriceRole, "price"},
            {DetailsRole, "details"},
            {NameRole, "name"},
            {SetCodeRole, "setCode"},
            {SetNameRole, "setName"},
            {CollectorNumberRole, "collectorNumber"},
            {ImageUrlRole, "imageUrl"},
            {NewestPrintingRole, "newestPrinting"},
            {CandidateCountRole, "candidateCount"},
            {IncludedRole, "included"},
            {ChosenRole, "chosen"}};
}

// Both callers wrap this in a model reset, which is needed because rows appear and vanish without
// signals of their own.
void ImportPreviewModel::rebuildShown() {
    m_shown.clear();
    if (!m_preview)
        return;
    const auto& lines = m_preview->lines;
    m_shown.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const PreviewStatus status = lines.at(i).status;
        // Any filter other than these two shows each entry. An ambiguous entry that was given a
        // printing no longer counts as open.
        const bool shown = m_filter == u"skipped" ? status == PreviewStatus::Skipped
                           : m_filter == u"ambiguous"
                               ? status == PreviewStatus::Ambiguous && !m_chosen.contains(i)
                               : true;
        if (shown)
            m_shown.append(i);
    }
}

void ImportPreviewModel::setFilter(const QString& filter) {
    // Unknown names become "all" before the comparison, so switching from "all" to an unknown name
    // causes no reset.
    const QString chosen =
        filter == u"skipped" || filter == u"ambiguous" ? filter : QStringLiteral("all");
    if (chosen == m_filter)
        return;
    beginResetModel();
    m_filter = chosen;
    rebuildShown();
    endResetModel();
    emit filterChanged();
    emit countChanged();
}

// Walks the whole preview, not just the visible rows, so the totals do not depend on the filter.
// With entries of 3 and 2 copies and the second left out, the result is 3 copies in 1 entry.
void ImportPreviewModel::recount() {
    qint64 copies = 0;
    int entries = 0;
    if (m_preview)
        for (int i = 0; i < m_preview->lines.size(); ++i) {
            const PreviewLine& line = m_preview->lines.at(i);
            if (line.status == PreviewStatus::Skipped || m_excluded.testBit(i))
                continue;
            copies += line.quantity;
            ++entries;
        }
    m_includedCopies = copies;
    m_includedEntries = entries;
    emit includedChanged();
}

void ImportPreviewModel::setIncluded(int row, bool included) {
    if (row < 0 || row >= m_shown.size())
        return;
    const int entry = m_shown.at(row);
    // The bit means left out, so bit == !included says that the entry already is as asked.
    if (m_preview->lines.at(entry).status == PreviewStatus::Skipped ||
        m_excluded.testBit(entry) == !included)
        return;
    m_excluded.setBit(entry, !included);
    emit dataChanged(index(row), index(row), {IncludedRole});
    recount();
}

void ImportPreviewModel::setAllIncluded(bool included) {
    // Besides saving work, this keeps the last index below from becoming -1.
    if (m_shown.isEmpty())
        return;
    // Only visible rows change: under the "ambiguous" filter, matched entries keep their state.
    for (const int entry : std::as_const(m_shown))
        if (m_preview->lines.at(entry).status != PreviewStatus::Skipped)
            m_excluded.setBit(entry, !included);
    emit dataChanged(index(0), index(int(m_shown.size()) - 1), {IncludedRole});
    recount();
}

QVariantList ImportPreviewModel::candidates(int row) const {
    QVariantList list;
    if (row < 0 || row >= m_shown.size())
        return list;
    const int entry = m_shown.at(row);
    const qint64 current = printingOf(entry);
    // Candidate ids for which the preview holds no printing are left out of the list.
    for (const qint64 id : m_preview->lines.at(entry).candidates)
        if (const PreviewPrinting* printing = m_preview->printing(id))
            list.append(printingMap(*printing, id == current));
    return list;
}

QVariantList ImportPreviewModel::candidateEntries(int row) const {
    QVariantList entries;
    for (const QVariant& candidate : candidates(row)) {
        const QVariantMap printing = candidate.toMap();
        // The three texts are filled in by one arg() call, so a "%1" inside a set name is not
        // replaced. Set code ABC, number 12 and set name Demo read "ABC 12 — Demo", with a tick in
        // front for the current printing.
        QString text = QStringLiteral("%1 %2 — %3")
                           .arg(printing.value("setCode").toString(),
                                printing.value("collectorNumber").toString(),
                                printing.value("setName").toString());
        if (printing.value("chosen").toBool())
            text.prepend(QStringLiteral("✓ "));
        entries.append(QVariantMap{{QStringLiteral("text"), text},
                                   {QStringLiteral("value"), printing.value("id").toString()}});
    }
    return entries;
}

void ImportPreviewModel::choose(int row, qint64 printingId) {
    if (row < 0 || row >= m_shown.size())
        return;
    const int entry = m_shown.at(row);
    const PreviewLine& line = m_preview->lines.at(entry);
    // Only a printing offered for this entry is accepted, so choices() never carries a foreign id.
    if (!line.candidates.contains(printingId))
        return;
    m_chosen.insert(entry, printingId);
    // A chosen entry is one the user wants.
    m_excluded.clearBit(entry);
    // No roles are named, which marks all of them as changed: name, set, image, status and
    // inclusion can each differ now. The row is not filtered again here, so under "ambiguous" it
    // stays visible until the next rebuild.
    emit dataChanged(index(row), index(row));
    recount();
}

// Entries the user did not touch add nothing to the result; only exclusions and picks are listed.
ImportChoices ImportPreviewModel::choices() const {
    ImportChoices choices;
    if (!m_preview)
        return choices;
    for (int i = 0; i < m_preview->lines.size(); ++i) {
        const PreviewLine& line = m_preview->lines.at(i);
        if (line.status == PreviewStatus::Skipped)
            continue;
        const QList<int> lines =
            line.mergedLines.isEmpty() ? QList<int>{line.line} : line.mergedLines;
        // Tested before the pick, so an entry that was given a printing and then left out is
        // listed only as excluded.
        if (m_excluded.testBit(i)) {
            choices.excludedLines.append(lines);
            continue;
        }
        if (const auto chosen = m_chosen.constFind(i); chosen != m_chosen.cend())
            for (const int number : lines)
                choices.chosenPrintings.append({number, *chosen});
    }
    return choices;
}

} // namespace lumora
