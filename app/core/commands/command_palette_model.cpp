/*
 * Keeps a list of rows in step with the registry's commands. A registry signal, a new query or a
 * mode switch recomputes the wanted list, and the rows are then edited towards it one step at a
 * time, each announced to the views. Rows hold guarded pointers, so a destroyed command reads as
 * null instead of dangling.
 */
#include "core/commands/command_palette_model.h"

#include "core/commands/command.h"
#include "core/commands/command_registry.h"
#include "core/commands/fuzzy_match.h"

#include <algorithm>

namespace lumora {

CommandPaletteModel::CommandPaletteModel(QObject* parent)
    : QAbstractListModel(parent) {
    // A command's text or key may have changed too: the rows that stay say so.
    connect(CommandRegistry::instance(), &CommandRegistry::changed, this, [this] {
        // The rows are settled first, so the range below is valid; it spans them all because the
        // signal does not say which command changed.
        update();
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1));
    });
    update();
}

int CommandPaletteModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CommandPaletteModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Command* command = m_rows.at(index.row());
    if (!command)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return command->text();
    case ShortcutRole:
        return command->shortcut();
    case PageCommandRole:
        return command->pageCommand();
    default:
        return {};
    }
}

QHash<int, QByteArray> CommandPaletteModel::roleNames() const {
    return {{TextRole, "text"}, {ShortcutRole, "shortcut"}, {PageCommandRole, "pageCommand"}};
}

void CommandPaletteModel::setQuery(const QString& query) {
    if (query == m_query)
        return;
    m_query = query;
    update();
    emit queryChanged();
}

void CommandPaletteModel::setShortcutsOnly(bool only) {
    if (only == m_shortcutsOnly)
        return;
    m_shortcutsOnly = only;
    update();
    emit queryChanged();
}

QList<Command*> CommandPaletteModel::wanted() const {
    struct Scored {
        Command* command;
        int score;
        int order;
    };
    QList<Scored> scored;
    const QList<Command*>& all = CommandRegistry::instance()->commands();
    for (int row = 0; row < all.size(); ++row) {
        Command* command = all[row];
        // Commands are registered before their properties are set; their completion signal brings
        // them in later.
        if (!command->isComplete())
            continue;
        if (m_shortcutsOnly) {
            // The app's keys, and the keys of the page shown (not of pages left behind).
            if (!command->shortcut().isEmpty() && (command->active() || !command->pageCommand()))
                scored.append({command, 0, row});
            continue;
        }
        // Inactive commands take the same -1 as a failed match. An empty query scores 0, which
        // keeps every active command.
        const int score = command->active() ? fuzzyScore(m_query, command->text()) : -1;
        if (score >= 0)
            scored.append({command, score, row});
    }
    // For "im", "Importer" scores 17 (11 for the opening letter, 6 for the adjacent one) and goes
    // ahead of "Fichier importé" with 15 (9 + 6). In shortcut mode all scores are 0, so page
    // commands lead, then registration order decides.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (a.score != b.score)
            return a.score > b.score;
        if (a.command->pageCommand() != b.command->pageCommand())
            return a.command->pageCommand();
        return a.order < b.order;
    });
    QList<Command*> commands;
    for (const Scored& entry : scored)
        commands.append(entry.command);
    return commands;
}

void CommandPaletteModel::update() {
    const QList<Command*> target = wanted();
    const int before = int(m_rows.size());
    // Rows whose command is gone or no longer wanted leave first, from the end.
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        if (!m_rows[row] || !target.contains(m_rows[row].data())) {
            // Going backwards, a removal shifts only rows already examined.
            beginRemoveRows({}, row, row);
            m_rows.removeAt(row);
            endRemoveRows();
        }
    }
    // Then each place takes its command: moved up from further down, or inserted.
    for (int place = 0; place < target.size(); ++place) {
        // Places before this one already match the target. With rows A B C and target C A D, B has
        // left above; C then moves from 1 to 0, A stays, and D is inserted at 2.
        Command* command = target[place];
        if (place < m_rows.size() && m_rows[place] == command)
            continue;
        int from = -1;
        for (int row = place + 1; row < m_rows.size(); ++row)
            if (m_rows[row] == command)
                from = row;
        if (from >= 0) {
            // The destination is counted before the move; as rows only move up here, it equals the
            // final index that m_rows.move takes.
            beginMoveRows({}, from, from, {}, place);
            m_rows.move(from, place);
            endMoveRows();
        } else {
            beginInsertRows({}, place, place);
            m_rows.insert(place, command);
            endInsertRows();
        }
    }
    if (m_rows.size() != before)
        emit countChanged();
}

bool CommandPaletteModel::run(int row) {
    if (row < 0 || row >= m_rows.size() || !m_rows[row])
        return false;
    // An inactive command, possible in the shortcut list, ignores the trigger, yet the row still
    // counts as run.
    m_rows[row]->trigger();
    return true;
}

} // namespace lumora
