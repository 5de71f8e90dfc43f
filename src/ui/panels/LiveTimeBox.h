#pragma once

#include "FormContext.h"

#include <QObject>

class QCheckBox;
class QTimer;

namespace zelvik {

class TForm1;

// The live-time check box of the main window: while ticked, the date and time fields follow the UTC
// clock and take no typing, nor does the spin control. Its state is kept between runs; it is off at the
// first start.
class LiveTimeBox : public QObject {
    Q_OBJECT
public:
    LiveTimeBox(FormContext context, TForm1& form);

    QCheckBox* box() const { return m_box; }

    // One look at the clock, as the timer takes it.
    void tick();

private:
    // Ticks or clears the box as the options have it, once they differ from it.
    void followOptions();
    void apply(bool on);

    FormContext m_context;
    TForm1& m_form;
    QCheckBox* m_box;
    QTimer* m_timer;
    bool m_on = false;
};

} // namespace zelvik
