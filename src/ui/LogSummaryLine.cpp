#include "LogSummaryLine.h"

#include "FormBuilder.h"
#include "LogSummary.h"
#include "Unit1.h"
#include "WindowHost.h"
#include "Windows1250.h"

#include <QLabel>

namespace zelvik {

LogSummaryLine::LogSummaryLine(FormContext context, TForm1& form)
    : QObject(&form), m_context(context), m_label(placeControl<QLabel>(&form, "Label13", 16, 372, 396, 17)) {
    setObjectName(QStringLiteral("LogSummary"));
    // Counted only when the lines change: the fields change on every keystroke, the lines far more rarely.
    connect(&context.host, &WindowHost::logLinesChanged, this, &LogSummaryLine::refresh);
    refresh();
}

void LogSummaryLine::refresh() {
    const QString text = fromWindows1250(logSummaryText(m_context.log));
    if (text != m_label->text())
        m_label->setText(text);
}

} // namespace zelvik
