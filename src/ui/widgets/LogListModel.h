#pragma once

#include "LogLineList.h"
#include "LogLinesObserver.h"

#include <QAbstractListModel>

#include <functional>

namespace zelvik {

// The log's QSO lines as a list model. The lines live in the log; the model only tells the view what
// changes, before and after as Qt's views need it, so a new QSO inserts one row and nothing is rebuilt per
// QSO.
class LogListModel : public QAbstractListModel, public LogLinesObserver {
    Q_OBJECT
public:
    explicit LogListModel(const LogLineList& lines, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The length of a line in characters, without making its text.
    int lineLength(int row) const { return static_cast<int>(m_lines[static_cast<std::size_t>(row)].size()); }

    // The tool tip of a line (who logged it, in a shared log); none by default.
    std::function<QString(int row)> toolTipOf;

    void linesAboutToChange(const LogLinesChange& change) override;
    void linesChanged(const LogLinesChange& change) override;

private:
    const LogLineList& m_lines;
};

} // namespace zelvik
