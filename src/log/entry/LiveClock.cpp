/*
 * Copies the clock's UTC minute into the entry, once for each call of FollowUtcClock; switching
 * live time on makes the first copy itself.
 */
#include "LiveClock.h"

#include "Lifecycle.h"
#include "TextRules.h"

namespace zelvik {

namespace {
void writeIfChanged(std::string& field, std::string text) {
    if (field != text)
        field = std::move(text);
}
} // namespace

void FollowUtcClock(ContestLog& log, WallClock& clock) {
    const UtcMinute now = clock.utcNow();
    QsoEntry& e = log.Entry;
    writeIfChanged(e.QsoDate, dateText(now.date));
    writeIfChanged(e.QsoTime, twoDigits(now.hour) + ":" + twoDigits(now.minute));
    // The counter follows the text: at 09:05 it holds 5.
    e.MinuteSpin.set(now.minute);
}

void SetLiveTime(ContestLog& log, WallClock& clock, bool on) {
    log.Entry.LiveTime = on;
    if (on)
        FollowUtcClock(log, clock);
}

} // namespace zelvik
