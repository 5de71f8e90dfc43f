// Compiled once for each way past the store (OUTSIDE_THE_STORE names it), and each time the build must fail
// on that one line: the log's lines and what is counted from them change through LogLineStore alone, and
// the core reaches no Qt.
#include "ContestLog.h"

#if OUTSIDE_THE_STORE == 1
void change(zelvik::ContestLog& log) {
    log.LogLines.m_lines.push_back("QSO:");
}
#elif OUTSIDE_THE_STORE == 2
void change(zelvik::ContestLog& log) {
    log.LogLines = zelvik::LogLineList{"QSO:"};
}
#elif OUTSIDE_THE_STORE == 3
void change(zelvik::ContestLog& log) {
    log.Worked.add("QSO:");
}
#elif OUTSIDE_THE_STORE == 4
void change(zelvik::ContestLog& log) {
    log.QsoMinutes = zelvik::LoggedMinutes();
}
#elif OUTSIDE_THE_STORE == 5
#include <QWidget>
void change(zelvik::ContestLog&) {}
#else
// The one way that compiles, so that a failing build above is the line's and nothing else's.
#include "LogLineStore.h"
void change(zelvik::ContestLog& log) {
    zelvik::LogLineStore(log).append("QSO:");
}
#endif

int main() {
    zelvik::ContestLog log;
    change(log);
}
