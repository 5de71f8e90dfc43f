#include "LogSummaryLine.h"

#include "ContestLog.h"
#include "FormBuilder.h"
#include "LogSummary.h"
#include "Messages.h"
#include "Unit1.h"
#include "WindowHost.h"
#include "Windows1250.h"

#include <QEvent>
#include <QLabel>

namespace zelvik {

LogSummaryLine::LogSummaryLine(FormContext context, TForm1& form)
    : QObject(&form), m_context(context), m_label(placeControl<QLabel>(&form, "Label13", 16, 372, 396, 17)) {
    setObjectName(QStringLiteral("LogSummary"));
    // Counted when the lines change, and while the time is live when the windows show the log again (the
    // clock's tick among them): the last hour then ends at the clock.
    connect(&context.host, &WindowHost::logLinesChanged, this, &LogSummaryLine::refresh);
    connect(&context.host, &WindowHost::logShown, this, [this] {
        if (m_context.log.Entry.LiveTime || m_liveShown)
            refresh();
    });
    m_label->installEventFilter(this);
    refresh();
}

bool LogSummaryLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_label && event->type() == QEvent::Resize)
        refresh();
    return QObject::eventFilter(watched, event);
}

// A line longer than its place ends in an ellipsis, and the whole line is in the tool tip, above what the
// last hour counts back from.
void LogSummaryLine::refresh() {
    const ContestLog& log = m_context.log;
    m_liveShown = log.Entry.LiveTime;
    const QString text = fromWindows1250(logSummaryText(log, m_context.host.utcNow()));
    const QString shown = m_label->fontMetrics().elidedText(text, Qt::ElideRight, m_label->width());
    if (shown != m_label->text())
        m_label->setText(shown);
    const QString basis = fromWindows1250(std::string(msg::kSummaryLastHour) + lastHourBasis(log));
    m_label->setToolTip(shown == text ? basis : text + QLatin1Char('\n') + basis);
}

} // namespace zelvik
