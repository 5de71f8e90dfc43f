#pragma once

#include <QAbstractScrollArea>
#include <QModelIndex>

namespace zelvik {

class LogListModel;

// A list of text lines in one column, one line selected at most. Unlike the general item views it keeps
// no layout per row: rows have one height, so appending a row or selecting one costs the same with
// 100,000 rows as with ten.
class LogListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LogListView(QWidget* parent = nullptr);

    void setModel(LogListModel* model);
    LogListModel* model() const { return m_model; }

    // The selected row, or an invalid index when none is selected.
    QModelIndex currentIndex() const;
    int currentRow() const { return m_current; }
    // Selects a row and scrolls it into view; -1 selects none.
    void setCurrentRow(int row);
    // The rows that can be seen at once.
    int visibleRows() const;
    int rowHeight() const;
    // The first row shown at the top.
    int topRow() const;

signals:
    // Enter or a double click on a row; Delete with a row selected; Ctrl+Z.
    void rowActivated(int row);
    void deleteRequested(int row);
    void undoRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void rowsInserted(const QModelIndex& parent, int first, int last);
    void rowsRemoved(const QModelIndex& parent, int first, int last);
    void rowsChanged(const QModelIndex& first, const QModelIndex& last);
    bool correctionKey(const QKeyEvent& event);
    int rowAt(const QMouseEvent& event) const;
    void modelReset();
    void measureRows(int first, int last);
    void updateRows(int first, int last);
    void rowsShifted(int first);
    void updateScrollBars();
    void drawFocusFrame(QPainter& painter);
    int rowCount() const;

    LogListModel* m_model = nullptr;
    int m_current = -1;
    int m_widestLine = 0;
};

} // namespace zelvik
