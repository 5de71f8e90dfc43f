#pragma once

namespace zelvik {

struct ContestLog;
struct AdifOptions;
class WindowHost;
class Settings;

// What every window works on: the log of the run, the ADIF choices, the host through which the
// operations reach the windows and the program's options.
struct FormContext {
    ContestLog& log;
    AdifOptions& adif;
    WindowHost& host;
    Settings& settings;
};

} // namespace zelvik
