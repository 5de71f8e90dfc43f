#pragma once

#include "FormContext.h"

#include <QObject>

class QLabel;

namespace zelvik {

class TForm1;

// The mark beside the call field: in red when the call typed is already in the log on the chosen band and
// mode, else the bands and modes it was worked on. It follows every keystroke and every change of band or
// mode, and asks nothing: Enter still logs.
class WorkedMark : public QObject {
    Q_OBJECT
public:
    WorkedMark(FormContext context, TForm1& form);

    QLabel* label() const { return m_label; }

    void refresh();

private:
    FormContext m_context;
    QLabel* m_label;
};

} // namespace zelvik
