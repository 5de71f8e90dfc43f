#pragma once

#include "FileDialogs.h"
#include "FormControls.h"
#include "JournalSource.h"
#include "LogLinesObserver.h"
#include "Questions.h"
#include "WallClock.h"

namespace zelvik {

// Everything the operations ask of the window layer, one role beside the other. The windows implement it;
// tests implement it with a scripted double. An operation that needs a single role takes that role alone.
class Host : public Questions,
             public FileDialogs,
             public FormControls,
             public LogLinesObserver,
             public WallClock,
             public JournalSource {};

} // namespace zelvik
