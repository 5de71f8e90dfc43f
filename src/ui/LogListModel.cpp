/*
 * Serves the log's lines to a view straight from the log, while m_rows remembers how many rows the
 * view has been told of. The log changes first and the matching method is called afterwards; it
 * compares the new size with m_rows and announces the difference, or reloads the list when the two
 * do not fit.
 */
#include "LogListModel.h"

#include "Windows1250.h"

namespace zelvik {

LogListModel::LogListModel(const LogLineList& lines, QObject* parent)
    : QAbstractListModel(parent), m_lines(lines), m_rows(static_cast<int>(lines.size())) {}

int LogListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children of their own.
    return parent.isValid() ? 0 : m_rows;
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows)
        return {};
    return fromWindows1250(m_lines[static_cast<std::size_t>(index.row())]);
}

void LogListModel::linesAppended() {
    const int size = static_cast<int>(m_lines.size());
    if (size <= m_rows)
        return linesReset();
    // With 5 rows known and 7 lines now, rows 5 to 6 are announced. m_rows changes only between
    // the begin and end calls, as Qt requires.
    beginInsertRows(QModelIndex(), m_rows, size - 1);
    m_rows = size;
    endInsertRows();
}

// A row count that does not fit the one change is no single change: the list reloads.
void LogListModel::lineRemoved(int row) {
    if (static_cast<int>(m_lines.size()) != m_rows - 1 || row < 0 || row >= m_rows)
        return linesReset();
    beginRemoveRows(QModelIndex(), row, row);
    --m_rows;
    endRemoveRows();
}

void LogListModel::lineInserted(int row) {
    // Here row may equal m_rows, which inserts after the last line.
    if (static_cast<int>(m_lines.size()) != m_rows + 1 || row < 0 || row > m_rows)
        return linesReset();
    beginInsertRows(QModelIndex(), row, row);
    ++m_rows;
    endInsertRows();
}

void LogListModel::lineChanged(int row) {
    if (static_cast<int>(m_lines.size()) != m_rows || row < 0 || row >= m_rows)
        return linesReset();
    emit dataChanged(index(row), index(row));
}

void LogListModel::linesReset() {
    beginResetModel();
    m_rows = static_cast<int>(m_lines.size());
    endResetModel();
}

} // namespace zelvik
