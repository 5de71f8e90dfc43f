#include "EntryClock.h"

#include "IntegerConversion.h"
#include "Messages.h"
#include "QsoLineLayout.h"
#include "TextRules.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace zelvik {

namespace {
// The entry's date is the QSO line's date field as it stands; its time is the line's hours and minutes with
// a colon between them.
constexpr std::size_t offsetInDate(LinePart part) {
    return columnsOf(part).first - columnsOf(LineField::Date).first;
}
constexpr std::size_t kDateLength = columnsOf(LineField::Date).width();
constexpr std::size_t kMonthAt = offsetInDate(LinePart::Month);
constexpr std::size_t kDayAt = offsetInDate(LinePart::Day);
constexpr std::size_t kMonthSeparator = kMonthAt - 1;
constexpr std::size_t kDaySeparator = kDayAt - 1;
constexpr std::size_t kHourLength = columnsOf(LinePart::Hour).width();
constexpr std::size_t kTimeColon = kHourLength;
constexpr std::size_t kMinuteAt = kTimeColon + 1;
constexpr std::size_t kTimeLength = kMinuteAt + columnsOf(LinePart::Minute).width();
constexpr int kLastDay = 30;

int readHour(const std::string& time) {
    return toInteger(time.substr(0, kHourLength));
}

// The date as a calendar date, when its year, month and day are digits of a date that exists.
std::optional<std::chrono::year_month_day> calendarDate(const std::string& date) {
    if (date.size() != kDateLength)
        return std::nullopt;
    const auto number = [&](LinePart part) -> std::optional<int> {
        const std::string_view digits = cutPartOfField(date, part);
        if (!std::all_of(digits.begin(), digits.end(), isDigit))
            return std::nullopt;
        return toInteger(std::string(digits));
    };
    const auto year = number(LinePart::Year);
    const auto month = number(LinePart::Month);
    const auto day = number(LinePart::Day);
    if (!year || !month || !day)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{*year},
                                          std::chrono::month{static_cast<unsigned>(*month)},
                                          std::chrono::day{static_cast<unsigned>(*day)}};
    if (!ymd.ok() || ymd.year() < std::chrono::year{1})
        return std::nullopt;
    return ymd;
}

// One calendar day in the given direction, keeping the date's own separators; nothing when the result
// would leave the four-digit years.
std::optional<std::string> stepCalendarDay(const std::string& date, Direction direction) {
    const auto ymd = calendarDate(date);
    if (!ymd)
        return std::nullopt;
    const std::chrono::year_month_day next{std::chrono::sys_days{*ymd} +
                                           std::chrono::days{static_cast<int>(direction)}};
    const int year = static_cast<int>(next.year());
    if (year < 1 || year > 9999)
        return std::nullopt;
    std::string text = std::to_string(year);
    text.insert(0, 4 - text.size(), '0');
    return text + date[kMonthSeparator] + twoDigits(static_cast<int>(static_cast<unsigned>(next.month()))) +
           date[kDaySeparator] +
           twoDigits(static_cast<int>(static_cast<unsigned>(next.day())));
}

// The day alone, for a date text that is no real calendar date: up stops at 30, down stops at 1, and each
// bound holds in its own direction only (day 45 one back is 44).
void stepDayOnly(ContestLog& log, Direction direction) {
    std::string& date = log.Entry.QsoDate;
    int day = toInteger(std::string(cutPartOfField(date, LinePart::Day)));
    if (direction == Direction::Up)
        day = std::min(day + 1, kLastDay);
    else
        day = std::max(day - 1, 1);
    date = date.substr(0, kDayAt) + twoDigits(day);
}

void showFormError(Host& host, const char* text, Control field) {
    host.message(errorBox(text));
    host.setFocus(field);
}

// Removes every blank from a typed field, writing the field only when it had one.
void removeTypedBlanks(std::string& field) {
    if (field.find(' ') != std::string::npos)
        field = removeBlanks(field);
}

// Whether every character is a digit, leaving out the separator positions.
bool digitsOutside(const std::string& text, std::initializer_list<std::size_t> separators) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::find(separators.begin(), separators.end(), i) != separators.end())
            continue;
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}
} // namespace

void StepQsoDay(ContestLog& log, Direction direction) {
    if (auto next = stepCalendarDay(log.Entry.QsoDate, direction))
        log.Entry.QsoDate = *next;
    else
        stepDayOnly(log, direction);
}

void ApplyMinuteStep(ContestLog& log, Direction direction, int hour) {
    MinuteCounter& minutes = log.Entry.MinuteSpin;
    if (direction == Direction::Up && minutes.value() == MinuteCounter::kMax) {
        minutes.set(0);
        if (++hour > 23) {
            hour = 0;
            StepQsoDay(log, Direction::Up);
        }
    } else if (direction == Direction::Down && minutes.value() == MinuteCounter::kMin) {
        minutes.set(59);
        if (--hour < 0) {
            hour = 23;
            StepQsoDay(log, Direction::Down);
        }
    }
    log.Entry.QsoTime = twoDigits(hour) + ":" + twoDigits(minutes.value());
}

void PressSpinButton(ContestLog& log, FormControls& forms, Direction direction) {
    if (log.Entry.MinuteSpin.spin(static_cast<int>(direction)))
        StepTimeBySpin(log, forms, direction);
}

void StepTimeBySpin(ContestLog& log, FormControls& forms, Direction direction) {
    if (forms.hasFocus(Control::QsoTime))
        return;
    ApplyMinuteStep(log, direction, readHour(log.Entry.QsoTime));
}

void StepTimeByKey(ContestLog& log) {
    if (log.PageUpLatch) {
        const int hour = readHour(log.Entry.QsoTime);
        log.Entry.MinuteSpin.set(log.Entry.MinuteSpin.value() + 1);
        ApplyMinuteStep(log, Direction::Up, hour);
    }
    if (log.PageDownLatch) {
        const int hour = readHour(log.Entry.QsoTime);
        log.Entry.MinuteSpin.set(log.Entry.MinuteSpin.value() - 1);
        ApplyMinuteStep(log, Direction::Down, hour);
    }
}

void ValidateQsoTime(ContestLog& log, Host& host) {
    std::string& time = log.Entry.QsoTime;
    removeTypedBlanks(time);
    if (time.size() != kTimeLength)
        return showFormError(host, msg::kTimeFormat, Control::QsoTime);
    if (!digitsOutside(time, {kTimeColon}))
        return showFormError(host, msg::kTimeDigits, Control::QsoTime);
    log.Entry.MinuteSpin.set(toInteger(time.substr(kMinuteAt)));
}

void ValidateQsoDate(ContestLog& log, Host& host) {
    std::string& date = log.Entry.QsoDate;
    removeTypedBlanks(date);
    if (date.size() != kDateLength)
        return showFormError(host, msg::kDateFormat, Control::QsoDate);
    if (!digitsOutside(date, {kMonthSeparator, kDaySeparator}))
        showFormError(host, msg::kDateDigits, Control::QsoDate);
}

} // namespace zelvik
