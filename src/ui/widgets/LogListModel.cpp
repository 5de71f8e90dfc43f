/*
 * Presents the log lines as a flat, read-only Qt list, converting a line from Windows-1250 only
 * when a view asks for it. The model does not change the lines itself: whoever does calls
 * linesAboutToChange() before and linesChanged() after, so that Qt's begin and end calls enclose
 * the change.
 */
#include "LogListModel.h"

#include "Windows1250.h"

namespace zelvik {

using Kind = LogLinesChange::Kind;

LogListModel::LogListModel(const LogLineList& lines, QObject* parent)
    : QAbstractListModel(parent), m_lines(lines) {}

int LogListModel::rowCount(const QModelIndex& parent) const {
    // A row has no children, so a valid parent counts zero.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Without a toolTipOf function the role falls through to the empty answer below.
    if (role == Qt::ToolTipRole && toolTipOf) {
        const QString tip = toolTipOf(index.row());
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    if (role != Qt::DisplayRole)
        return {};
    return fromWindows1250(m_lines[static_cast<std::size_t>(index.row())]);
}

// A line replaced in place has nothing to announce: its row is told once it holds the new line.
void LogListModel::linesAboutToChange(const LogLinesChange& change) {
    switch (change.kind) {
    case Kind::Reset:
        return beginResetModel();
    case Kind::Append:
    case Kind::Insert:
        // First and last are equal because a change covers one row; for an append the index is the
        // row count before it.
        return beginInsertRows(QModelIndex(), change.index, change.index);
    case Kind::Remove:
        return beginRemoveRows(QModelIndex(), change.index, change.index);
    case Kind::Replace:
        return;
    }
}

void LogListModel::linesChanged(const LogLinesChange& change) {
    switch (change.kind) {
    case Kind::Reset:
        return endResetModel();
    case Kind::Append:
    case Kind::Insert:
        return endInsertRows();
    case Kind::Remove:
        return endRemoveRows();
    case Kind::Replace:
        emit dataChanged(index(change.index), index(change.index));
        return;
    }
}

} // namespace zelvik
