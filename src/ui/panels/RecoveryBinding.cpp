#include "RecoveryBinding.h"

#include "ContestLog.h"
#include "FormBuilder.h"
#include "Messages.h"
#include "RecoveryCopy.h"
#include "Windows1250.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace zelvik {

RecoveryBinding::RecoveryBinding(RecoveryCopy& copy, const ContestLog& log, QWidget* mainWindow,
                                 QLabel* summaryLine, QWidget* headerWindow)
    : QObject(mainWindow), m_copy(copy), m_log(log), m_headerWindow(headerWindow), m_summary(summaryLine) {
    // Under the list, left of the radio's status; shown only while the copy is not written, and then over
    // the summary line, which matters less than a log that is no longer kept safe.
    m_notice = placeControl<QLabel>(mainWindow, "RecoveryLabel", 16, 372, 396, 17,
                                    fromWindows1250(msg::kRecoveryWriteFailed));
    m_notice->setAutoFillBackground(true);
    QFont bold = m_notice->font();
    bold.setBold(true);
    m_notice->setFont(bold);
    QPalette red = m_notice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_notice->setPalette(red);
    const auto show = [this](bool writing) {
        m_notice->setVisible(!writing);
        m_notice->raise();
    };
    show(copy.writing());
    copy.writingChanged = show;
    headerWindow->installEventFilter(this);
    // The notice covers the summary line exactly, which takes the whole row while the radio's place is
    // empty.
    m_notice->setGeometry(m_summary->geometry());
    m_summary->installEventFilter(this);
}

bool RecoveryBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_headerWindow && event->type() == QEvent::Hide)
        m_copy.headerLeft(m_log);
    if (watched == m_summary && event->type() == QEvent::Resize)
        m_notice->setGeometry(m_summary->geometry());
    return false;
}

} // namespace zelvik
