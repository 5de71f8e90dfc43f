#pragma once

#include <QObject>

#include <vector>

class QWidget;

namespace zelvik {

// The rows that options add under the main window's buttons (the message keys, the shared log's status),
// stacked in the order they were added: the window grows by the rows shown and is as without them when
// none is.
class BottomRows : public QObject {
    Q_OBJECT
public:
    // The form's rows, made on first use.
    static BottomRows& of(QWidget& form);

    // The row takes `height` pixels of the window while shown.
    void add(QWidget* row, int height);
    // Puts the rows shown one under another and sizes the window to them.
    void layOut();

private:
    explicit BottomRows(QWidget& form);

    struct Row {
        QWidget* widget;
        int height;
    };
    QWidget& m_form;
    // What the rows shown added to the window's height.
    int m_shownHeight = 0;
    std::vector<Row> m_rows;
};

} // namespace zelvik
