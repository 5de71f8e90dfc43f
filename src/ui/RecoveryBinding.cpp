/*
 * Ties the recovery copy to two windows: a red notice in the main window follows whether the copy
 * is being written, and hiding the header window passes the log to the copy.
 */
#include "RecoveryBinding.h"

#include "ContestLog.h"
#include "FormBuilder.h"
#include "RecoveryCopy.h"
#include "RecoveryMessages.h"
#include "Windows1250.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace zelvik {

RecoveryBinding::RecoveryBinding(RecoveryCopy& copy, const ContestLog& log, QWidget* mainWindow,
                                 QWidget* headerWindow)
    : QObject(mainWindow), m_copy(copy), m_log(log), m_headerWindow(headerWindow) {
    // Beside the list's caption, where no control stands; shown only while the copy is not written.
    m_notice = placeControl<QLabel>(mainWindow, "RecoveryLabel", 120, 160, 505, 16,
                                    fromWindows1250(msg::kRecoveryWriteFailed));
    QFont bold = m_notice->font();
    bold.setBold(true);
    m_notice->setFont(bold);
    QPalette red = m_notice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_notice->setPalette(red);
    // The callback below reports only later changes, so the present state is set here first.
    m_notice->setVisible(!copy.writing());
    // The callback holds this object's pointer, so the copy must not call it once the main window
    // has deleted its children.
    copy.writingChanged = [this](bool writing) { m_notice->setVisible(!writing); };
    headerWindow->installEventFilter(this);
}

bool RecoveryBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_headerWindow && event->type() == QEvent::Hide)
        m_copy.headerLeft(m_log);
    // False lets the event go on, so the header window still handles its own hiding.
    return false;
}

} // namespace zelvik
