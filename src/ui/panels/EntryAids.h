#pragma once

#include "FormContext.h"

class QCheckBox;
class QLabel;

namespace zelvik {

class TForm1;

// The aids' controls that the window's panels place themselves by, or after in the Tab chain.
struct EntryAidControls {
    QCheckBox* liveTime;
    QLabel* workedMark;
    QLabel* summaryLine;
};

// The aids of the main window beyond its fixed controls: live UTC time, the dupe mark, the summary line
// under the list and the corrections in the list. Each takes free space and moves no control.
EntryAidControls installEntryAids(FormContext context, TForm1& form);

} // namespace zelvik
