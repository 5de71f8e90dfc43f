#include "LogListModel.h"

#include "Windows1250.h"

namespace zelvik {

LogListModel::LogListModel(const std::vector<std::string>& lines, QObject* parent)
    : QAbstractListModel(parent), m_lines(lines), m_rows(static_cast<int>(lines.size())) {}

int LogListModel::rowCount(const QModelIndex& parent) const {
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
    beginInsertRows(QModelIndex(), m_rows, size - 1);
    m_rows = size;
    endInsertRows();
}

void LogListModel::linesReset() {
    beginResetModel();
    m_rows = static_cast<int>(m_lines.size());
    endResetModel();
}

} // namespace zelvik
