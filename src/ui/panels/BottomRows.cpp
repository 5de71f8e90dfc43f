#include "BottomRows.h"

#include <QWidget>

namespace zelvik {

namespace {
// The rows start under the main window's row of buttons, wherever the score's line has put it.
constexpr const char* kButtonRow = "Button8";
constexpr int kGapUnderButtons = 3;
} // namespace

BottomRows::BottomRows(QWidget& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("BottomRows"));
}

BottomRows& BottomRows::of(QWidget& form) {
    if (auto* rows = form.findChild<BottomRows*>(QStringLiteral("BottomRows"), Qt::FindDirectChildrenOnly))
        return *rows;
    return *new BottomRows(form);
}

void BottomRows::add(QWidget* row, int height) {
    m_rows.push_back({row, height});
}

void BottomRows::layOut() {
    const QWidget* buttons = m_form.findChild<QWidget*>(QLatin1String(kButtonRow));
    int top = buttons ? buttons->geometry().bottom() + 1 + kGapUnderButtons : m_form.height();
    int shown = 0;
    for (const Row& row : m_rows) {
        row.widget->move(row.widget->x(), top);
        if (row.widget->isHidden())
            continue;
        top += row.height;
        shown += row.height;
    }
    // The window grows or shrinks by what the rows shown take now against before; whatever else changed
    // its height (the score's line) stays.
    m_form.resize(m_form.width(), m_form.height() + shown - m_shownHeight);
    m_shownHeight = shown;
}

} // namespace zelvik
