#include "LogListView.h"

#include "LogListModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace zelvik {

LogListView::LogListView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void LogListView::setModel(LogListModel* model) {
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    connect(model, &QAbstractItemModel::rowsInserted, this, &LogListView::rowsInserted);
    connect(model, &QAbstractItemModel::modelReset, this, &LogListView::modelReset);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &LogListView::rowsRemoved);
    connect(model, &QAbstractItemModel::dataChanged, this, &LogListView::rowsChanged);
    modelReset();
}

int LogListView::rowCount() const {
    return m_model ? m_model->rowCount() : 0;
}

int LogListView::rowHeight() const {
    return fontMetrics().height();
}

int LogListView::visibleRows() const {
    return std::max(1, viewport()->height() / rowHeight());
}

int LogListView::topRow() const {
    return verticalScrollBar()->value();
}

QModelIndex LogListView::currentIndex() const {
    return m_model && m_current >= 0 ? m_model->index(m_current) : QModelIndex();
}

// A scroll draws the whole list; otherwise the rows that lose and gain the selection are drawn again, and
// the top row, which carries the focus frame when no selected row is shown.
void LogListView::setCurrentRow(int row) {
    const int former = m_current;
    m_current = row >= 0 && row < rowCount() ? row : -1;
    if (m_current >= 0) {
        QScrollBar* bar = verticalScrollBar();
        if (m_current < bar->value())
            bar->setValue(m_current);
        else if (m_current >= bar->value() + visibleRows())
            bar->setValue(m_current - visibleRows() + 1);
    }
    for (const int changed : {former, m_current, topRow()})
        updateRows(changed, changed);
}

// Only the rows that can be seen are drawn again, so that a change in a long log draws what it changed:
// an update of the whole list would draw its scroll bars too.
void LogListView::updateRows(int first, int last) {
    const int top = topRow();
    first = std::max(first, top);
    last = std::min(last, top + visibleRows());
    if (first > last)
        return;
    const int height = rowHeight();
    viewport()->update(QRect(0, (first - top) * height, viewport()->width(), (last - first + 1) * height));
}

// Only the new rows are measured; the rest of the list is untouched.
void LogListView::rowsInserted(const QModelIndex&, int first, int last) {
    if (m_current >= first)
        m_current += last - first + 1;
    measureRows(first, last);
    updateScrollBars();
    rowsShifted(first);
}

// The selection stays on its line; the widest line is kept, which only leaves the scroll range wider.
void LogListView::rowsRemoved(const QModelIndex&, int first, int last) {
    if (m_current > last)
        m_current -= last - first + 1;
    else if (m_current >= first)
        m_current = -1;
    updateScrollBars();
    rowsShifted(first);
}

// The rows from the first changed one on moved; the selected row may have gone out of sight or come into
// it, and the focus frame with it to or from the top row.
void LogListView::rowsShifted(int first) {
    updateRows(first, rowCount());
    updateRows(topRow(), topRow());
}

void LogListView::rowsChanged(const QModelIndex& first, const QModelIndex& last) {
    measureRows(first.row(), last.row());
    updateScrollBars();
    updateRows(first.row(), last.row());
}

void LogListView::modelReset() {
    m_current = -1;
    m_widestLine = 0;
    measureRows(0, rowCount() - 1);
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

// The widest line decides the horizontal scroll range. Lines are in a fixed-pitch font, so the longest
// one in characters is the widest.
void LogListView::measureRows(int first, int last) {
    if (!m_model)
        return;
    int longest = 0;
    for (int row = first; row <= last; ++row)
        longest = std::max(longest, m_model->lineLength(row));
    m_widestLine = std::max(m_widestLine, longest * fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

void LogListView::updateScrollBars() {
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - visibleRows()));
    verticalScrollBar()->setPageStep(visibleRows());
    horizontalScrollBar()->setRange(0, std::max(0, m_widestLine + 4 - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void LogListView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (!m_model)
        return;
    const int height = rowHeight();
    const int top = topRow();
    const int first = top + event->rect().top() / height;
    const int last = std::min({rowCount() - 1, top + visibleRows(), top + event->rect().bottom() / height});
    const int left = 2 - horizontalScrollBar()->value();
    for (int row = first; row <= last; ++row) {
        const QRect rect(0, (row - top) * height, viewport()->width(), height);
        // The region may be rows far apart, such as the top row and the changed ones.
        if (!event->region().intersects(rect))
            continue;
        const bool selected = row == m_current;
        if (selected)
            painter.fillRect(rect, palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive,
                                                   QPalette::Highlight));
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(rect.adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_model->data(m_model->index(row)).toString());
    }
    if (hasFocus())
        drawFocusFrame(painter);
}

// The row that keys move from carries a dotted focus frame, as in a classic list box: the selected row,
// or the top one when none is selected or the selected row is scrolled out of sight, so an empty list
// shows the focus too.
void LogListView::drawFocusFrame(QPainter& painter) {
    const int first = topRow();
    const bool currentShown = m_current >= first && m_current < first + visibleRows();
    const QRect row(0, (currentShown ? m_current - first : 0) * rowHeight(), viewport()->width(),
                    rowHeight());
    painter.setPen(
        QPen(palette().color(currentShown ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(row.adjusted(0, 0, -1, -1));
}

void LogListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LogListView::keyPressEvent(QKeyEvent* event) {
    if (correctionKey(*event))
        return event->accept();
    const int rows = rowCount();
    int row = m_current;
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(0, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(rows - 1, row + 1);
        break;
    case Qt::Key_PageUp:
        row = std::max(0, row - visibleRows());
        break;
    case Qt::Key_PageDown:
        row = std::min(rows - 1, std::max(0, row) + visibleRows());
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = rows - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    setCurrentRow(rows > 0 ? row : -1);
}

bool LogListView::correctionKey(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Undo)) {
        emit undoRequested();
        return true;
    }
    const bool plain = !(event.modifiers() & ~Qt::KeypadModifier);
    if (!plain || m_current < 0)
        return false;
    if (event.key() == Qt::Key_Delete)
        emit deleteRequested(m_current);
    else if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        emit rowActivated(m_current);
    else
        return false;
    return true;
}

int LogListView::rowAt(const QMouseEvent& event) const {
    return topRow() + static_cast<int>(event.position().y()) / rowHeight();
}

void LogListView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    const int row = rowAt(*event);
    if (row >= rowCount())
        return;
    setCurrentRow(row);
    emit rowActivated(row);
}

void LogListView::mousePressEvent(QMouseEvent* event) {
    const int row = rowAt(*event);
    if (row < rowCount())
        setCurrentRow(row);
    // The click was the list's, even below its last row: it goes to no window behind it.
    event->accept();
}

void LogListView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void LogListView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void LogListView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_widestLine = 0;
        measureRows(0, rowCount() - 1);
        updateScrollBars();
    }
}

} // namespace zelvik
