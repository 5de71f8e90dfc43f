#pragma once

namespace zelvik {

struct ContestLog;
struct AdifOptions;
class WindowHost;

// What every window works on: the log of the run, the ADIF choices and the host through which the
// operations reach the windows.
struct FormContext {
    ContestLog& log;
    AdifOptions& adif;
    WindowHost& host;
};

} // namespace zelvik
