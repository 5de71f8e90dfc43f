#pragma once

#include "ContestLog.h"
#include "Host.h"

namespace zelvik {

enum class Direction { Down = -1, Up = 1 };

// One minute step after the counter has moved: the carry into the hour and the day, and the new time text.
void ApplyMinuteStep(ContestLog& log, Direction direction, int hour);
// One day forward or back: with month and year carry for a real calendar date, else the day alone, which
// stops at 30 going up and at 1 going down.
void StepQsoDay(ContestLog& log, Direction direction);
// A press on a spin button: the counter steps without wrapping, and only a step that moved it runs the
// click, the time step.
void PressSpinButton(ContestLog& log, FormControls& forms, Direction direction);
// A click on a spin button; the counter has already moved.
void StepTimeBySpin(ContestLog& log, FormControls& forms, Direction direction);
// Page Up or Page Down in the call or received-exchange field, as the latches say.
void StepTimeByKey(ContestLog& log);
// Leaving the time field and the date field: form only, never ranges.
void ValidateQsoTime(ContestLog& log, Host& host);
void ValidateQsoDate(ContestLog& log, Host& host);

} // namespace zelvik
