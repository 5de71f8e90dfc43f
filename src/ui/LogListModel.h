#pragma once

#include "LogLineList.h"

#include <QAbstractListModel>

namespace zelvik {

// The log's QSO lines as a list model. The lines live in the log; the model only tells the view what
// changed, so a new QSO inserts one row and nothing is rebuilt per QSO.
class LogListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LogListModel(const LogLineList& lines, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The length of a line in characters, without making its text.
    int lineLength(int row) const { return static_cast<int>(m_lines[static_cast<std::size_t>(row)].size()); }

    // Lines were appended to the log.
    void linesAppended();
    // One line was removed, inserted or replaced in place.
    void lineRemoved(int row);
    void lineInserted(int row);
    void lineChanged(int row);
    // The log's lines were replaced or emptied.
    void linesReset();

private:
    const LogLineList& m_lines;
    int m_rows = 0;
};

} // namespace zelvik
