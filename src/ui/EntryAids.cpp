/*
 * Builds the main window's aids on the form and its list box.
 */
#include "EntryAids.h"

#include "LiveTimeBox.h"
#include "LogListCorrections.h"
#include "LogSummaryLine.h"
#include "Unit1.h"
#include "WorkedMark.h"

namespace zelvik {

void installEntryAids(FormContext context, TForm1& form) {
    new LiveTimeBox(context, form);
    new WorkedMark(context, form);
    // The form becomes this object's QObject parent and deletes it, so no pointer is kept.
    new LogSummaryLine(context, form);
    new LogListCorrections(context, *form.ListBox1);
}

} // namespace zelvik
