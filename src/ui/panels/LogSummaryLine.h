#pragma once

#include "FormContext.h"

#include <QObject>

class QLabel;

namespace zelvik {

class TForm1;

// The line under the log list: QSOs in all, per band and in the last hour of the logged times. It takes
// the room it is given (all the list's width while the radio's place is empty).
class LogSummaryLine : public QObject {
    Q_OBJECT
public:
    LogSummaryLine(FormContext context, TForm1& form);

    QLabel* label() const { return m_label; }

    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormContext m_context;
    QLabel* m_label;
    bool m_liveShown = false; // the last line shown counted from the clock
};

} // namespace zelvik
