#pragma once

#include "FormContext.h"

namespace zelvik {

class TForm1;

// The aids of the main window beyond its fixed controls: live UTC time, the dupe mark, the summary line
// under the list and the corrections in the list. Each takes free space and moves no control.
void installEntryAids(FormContext context, TForm1& form);

} // namespace zelvik
