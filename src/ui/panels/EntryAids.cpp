/*
 * Makes the aids one after another and returns the controls of the first three.
 */
#include "EntryAids.h"

#include "LiveTimeBox.h"
#include "LogListCorrections.h"
#include "LogSummaryLine.h"
#include "Unit1.h"
#include "WorkedMark.h"

namespace zelvik {

EntryAidControls installEntryAids(FormContext context, TForm1& form) {
    const auto* liveTime = new LiveTimeBox(context, form);
    const auto* workedMark = new WorkedMark(context, form);
    const auto* summaryLine = new LogSummaryLine(context, form);
    // The pointer is not kept because the list becomes the object's parent and deletes it.
    new LogListCorrections(context, *form.ListBox1);
    return {liveTime->box(), workedMark->label(), summaryLine->label()};
}

} // namespace zelvik
