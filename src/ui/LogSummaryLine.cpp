#include "LogSummaryLine.h"

#include "FormBuilder.h"
#include "LogSummary.h"
#include "Unit1.h"
#include "WindowHost.h"
#include "Windows1250.h"

#include <QEvent>
#include <QLabel>

namespace zelvik {

LogSummaryLine::LogSummaryLine(FormContext context, TForm1& form)
    : QObject(&form), m_context(context), m_label(placeControl<QLabel>(&form, "Label13", 16, 372, 396, 17)) {
    setObjectName(QStringLiteral("LogSummary"));
    // Counted only when the lines change: the fields change on every keystroke, the lines far more rarely.
    connect(&context.host, &WindowHost::logLinesChanged, this, &LogSummaryLine::refresh);
    m_label->installEventFilter(this);
    refresh();
}

bool LogSummaryLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_label && event->type() == QEvent::Resize)
        refresh();
    return QObject::eventFilter(watched, event);
}

// A line longer than its place ends in an ellipsis, and the whole line is in the tool tip.
void LogSummaryLine::refresh() {
    const QString text = fromWindows1250(logSummaryText(m_context.log));
    const QString shown = m_label->fontMetrics().elidedText(text, Qt::ElideRight, m_label->width());
    if (shown != m_label->text())
        m_label->setText(shown);
    m_label->setToolTip(shown == text ? QString() : text);
}

} // namespace zelvik
