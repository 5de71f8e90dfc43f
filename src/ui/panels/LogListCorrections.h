#pragma once

#include "FormContext.h"

#include <QObject>

namespace zelvik {

class LogListView;

// The log list's corrections: Delete removes the selected QSO after asking, Enter or a double click
// opens it for correction, Ctrl+Z takes back the last of these.
class LogListCorrections : public QObject {
    Q_OBJECT
public:
    LogListCorrections(FormContext context, LogListView& list);

private:
    FormContext m_context;
};

} // namespace zelvik
