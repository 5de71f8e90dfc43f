#pragma once

#include <QObject>

class QLabel;
class QWidget;

namespace zelvik {

struct ContestLog;
class RecoveryCopy;

// Ties the recovery copy to the windows: a red notice in the main window while the copy cannot be
// written, and a rewrite of the copy's header when the header window is left after an edit.
class RecoveryBinding : public QObject {
    Q_OBJECT
public:
    // The notice covers the main window's summary line.
    RecoveryBinding(RecoveryCopy& copy, const ContestLog& log, QWidget* mainWindow, QLabel* summaryLine,
                    QWidget* headerWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecoveryCopy& m_copy;
    const ContestLog& m_log;
    QWidget* m_headerWindow;
    QLabel* m_notice;
    QLabel* m_summary;
};

} // namespace zelvik
