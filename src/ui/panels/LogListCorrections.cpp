/*
 * Turns the log list's delete, activate and undo signals into corrections of the log, each run
 * inside the host's handle.
 */
#include "LogListCorrections.h"

#include "LogCorrections.h"
#include "LogListView.h"
#include "WindowHost.h"

namespace zelvik {

LogListCorrections::LogListCorrections(FormContext context, LogListView& list)
    : QObject(&list), m_context(context) {
    setObjectName(QStringLiteral("LogListCorrections"));
    // The lambdas below outlive the context parameter, so they capture these references to the log
    // and host instead of it.
    ContestLog& log = context.log;
    WindowHost& host = context.host;
    connect(&list, &LogListView::deleteRequested, this,
            [&log, &host](int row) { host.handle([&] { DeleteQso(log, host, row); }); });
    connect(&list, &LogListView::rowActivated, this,
            [&log, &host](int row) { host.handle([&] { EditQso(log, host, row); }); });
    connect(&list, &LogListView::undoRequested, this,
            [&log, &host] { host.handle([&] { UndoLogCorrection(log, host); }); });
}

} // namespace zelvik
