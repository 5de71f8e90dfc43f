/*
 * Pins down how the time text, the date text and the minute counter of a log entry move together
 * when the clock is stepped by a minute or a field is left. Most cases put the three values in
 * place, run a spin press, a Page key press or a field check, and compare the values afterwards.
 * The counter is state of its own beside the text: it can rest one past either end of the hour,
 * which a step turns into a carry into hour and day. Values that do not convert raise an
 * exception, and the tests fix what has already changed by then. A failed form test instead shows
 * up in the scripted host as a message and a focus move.
 */
#include "EntryClock.h"

#include "Errors.h"
#include "Messages.h"
#include "MinuteCounter.h"
#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvik {
namespace {

using test::ScriptedHost;

constexpr Direction Up = Direction::Up;
constexpr Direction Down = Direction::Down;

// What the key-down rule does for Page Up or Page Down: both latches rewritten, then the step.
void pressPageKey(ContestLog& log, Direction direction) {
    // Writing both latches on each press leaves exactly one set, so an Up press followed by a Down
    // press cannot step by the older latch.
    log.PageUpLatch = direction == Up;
    log.PageDownLatch = direction == Down;
    StepTimeByKey(log);
}

// Lets one table of cases run through both ways of stepping, since they must agree wherever the
// counter is not at an end of its range.
enum class Path { Spin, Key };

const char* pathName(Path path) {
    return path == Path::Spin ? "spin button" : "Page key";
}

const char* directionName(Direction direction) {
    return direction == Up ? "up" : "down";
}

class EntryClockTest : public ::testing::Test {
protected:
    // Text and counter are set independently and nothing checks that they agree. That is what lets
    // a case start from "12:75" with the counter at 60, or from a text that has no minutes at all.
    // The counter still goes through set(), so values outside -1..60 would be held at the ends.
    void setClock(const std::string& time, int minutes, const std::string& date = "2024-07-13") {
        log.Entry.QsoTime = time;
        log.Entry.MinuteSpin.set(minutes);
        log.Entry.QsoDate = date;
    }

    void step(Path path, Direction direction) {
        // The spin path needs the host because its effect depends on which field has the focus;
        // the key path works from the log alone.
        if (path == Path::Spin)
            PressSpinButton(log, host, direction);
        else
            pressPageKey(log, direction);
    }

    // Takes all three values so that a test also proves what did not move. The EXPECT forms do not
    // stop the test, so one wrong case reports each differing value and the loop goes on.
    void expectClock(const std::string& time, int minutes, const std::string& date) const {
        EXPECT_EQ(log.Entry.QsoTime, time);
        EXPECT_EQ(log.Entry.MinuteSpin.value(), minutes);
        EXPECT_EQ(log.Entry.QsoDate, date);
    }

    // Google Test builds a new fixture for each test, but the cases of a loop inside one test
    // share this log and host. Loops therefore put their starting values in place again on each
    // pass.
    ContestLog log;
    ScriptedHost host;
};

// ---------------------------------------------------------------------------------------------------------
// The minute counter

TEST(MinuteCounterTest, StartsAtZero) {
    EXPECT_EQ(MinuteCounter{}.value(), 0);
}

TEST(MinuteCounterTest, AssignedValuesAreHeldWithinTheRange) {
    // The range is -1..60, one step beyond the minutes 0..59 at both ends. Those two extra
    // positions let a step from 59 or 0 show as 60 or -1 before it is turned into a carry. The
    // assigned type is wide so that 70000 reaches set() unshortened.
    const struct {
        long long assigned;
        int held;
    } cases[] = {
        {-1, -1},
        {0, 0},
        {30, 30},
        {59, 59},
        {60, 60},
        {61, 60},
        {75, 60},
        {99, 60},
        {-2, -1},
        {-100, -1},
        // Beyond 16 bits the value is still held at the end, never wrapped (65537 would wrap to 1).
        {65537, 60},
        {70000, 60},
        {-70000, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assigned);
        MinuteCounter counter;
        counter.set(c.assigned);
        EXPECT_EQ(counter.value(), c.held);
    }
}

TEST(MinuteCounterTest, ASpinStepMovesByOneAndStopsAtTheEnds) {
    // The result of spin() says whether the value moved. From 59 a step up gives 60 and true;
    // another gives false and stays at 60, and that false is what tells a press that has an effect
    // from one that has none.
    const struct {
        int start;
        int direction;
        bool moved;
        int after;
    } cases[] = {
        {0, +1, true, 1},    {0, -1, true, -1}, {59, +1, true, 60},
        {60, -1, true, 59},  {-1, +1, true, 0}, {60, +1, false, 60}, // no wrap to -1
        {-1, -1, false, -1},                                         // no wrap to 60
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " by " << c.direction);
        MinuteCounter counter;
        counter.set(c.start);
        // The result and the value are checked separately, because a step that reports false must
        // also leave the value alone.
        EXPECT_EQ(counter.spin(c.direction), c.moved);
        EXPECT_EQ(counter.value(), c.after);
    }
}

// ---------------------------------------------------------------------------------------------------------
// One minute step, by the spin buttons and by Page Up / Page Down alike

struct StepCase {
    const char* time;
    // The starting counter is listed beside the text because the new minutes come from the counter
    // while the hour comes from the text.
    int minutes;
    const char* date;
    Direction direction;
    const char* expectedTime;
    int expectedMinutes;
    const char* expectedDate;
};

// From "12:59" with the counter at 59, a step up moves the counter to 60, which becomes minute 0
// of hour 13. Going up, an hour that passes 23 becomes 00 and takes the day along, so "30:59" also
// ends at "00:00" on the next day. Going down, the hour is just lowered, so "30:00" gives "29:59"
// on the same day. The written text has a colon whatever separator was typed.
const StepCase kStepCases[] = {
    // Within the hour and into the next or previous hour.
    {"12:58", 58, "2024-07-13", Up, "12:59", 59, "2024-07-13"},
    {"12:59", 59, "2024-07-13", Up, "13:00", 0, "2024-07-13"},
    {"13:00", 0, "2024-07-13", Down, "12:59", 59, "2024-07-13"},
    {"09:59", 59, "2024-07-13", Up, "10:00", 0, "2024-07-13"},
    {"10:00", 0, "2024-07-13", Down, "09:59", 59, "2024-07-13"},
    {"00:09", 9, "2024-07-13", Up, "00:10", 10, "2024-07-13"},
    {"05:00", 0, "2024-07-13", Down, "04:59", 59, "2024-07-13"},
    // Across midnight: a calendar day with month and year carry.
    {"23:59", 59, "2024-07-13", Up, "00:00", 0, "2024-07-14"},
    {"00:00", 0, "2024-07-14", Down, "23:59", 59, "2024-07-13"},
    {"00:00", 0, "2024-07-10", Down, "23:59", 59, "2024-07-09"},
    {"23:59", 59, "2024-07-31", Up, "00:00", 0, "2024-08-01"},
    {"23:59", 59, "2024-06-30", Up, "00:00", 0, "2024-07-01"},
    {"00:00", 0, "2024-03-01", Down, "23:59", 59, "2024-02-29"},
    {"23:59", 59, "2024-12-31", Up, "00:00", 0, "2025-01-01"},
    {"00:00", 0, "2023-01-01", Down, "23:59", 59, "2022-12-31"},
    // Across midnight on a date text that is no calendar date: the day alone, held within 1..30.
    {"23:59", 59, "2024-13-45", Up, "00:00", 0, "2024-13-30"},
    {"00:00", 0, "2024-13-45", Down, "23:59", 59, "2024-13-44"},
    {"23:59", 59, "2024-07-00", Up, "00:00", 0, "2024-07-01"},
    {"00:00", 0, "2024-07-00", Down, "23:59", 59, "2024-07-01"},
    {"23:59", 59, "2024-02-31", Up, "00:00", 0, "2024-02-30"},
    {"00:00", 0, "2024-13-01", Down, "23:59", 59, "2024-13-01"},
    // Typed times that passed the form test: hours above 23, any separator.
    {"30:59", 59, "2024-07-13", Up, "00:00", 0, "2024-07-14"},
    {"99:59", 59, "2024-07-13", Up, "00:00", 0, "2024-07-14"},
    {"30:00", 0, "2024-07-13", Down, "29:59", 59, "2024-07-13"},
    {"12x30", 30, "2024-07-13", Up, "12:31", 31, "2024-07-13"},
    {"12.30", 30, "2024-07-13", Down, "12:29", 29, "2024-07-13"},
};

// No field is given the focus here, so the spin path runs the whole step and both paths must give
// the same result for each row.
TEST_F(EntryClockTest, BothPathsStepOneMinuteWithCarryIntoHourAndDay) {
    for (Path path : {Path::Spin, Path::Key}) {
        for (const StepCase& c : kStepCases) {
            SCOPED_TRACE(::testing::Message() << pathName(path) << " " << directionName(c.direction)
                                              << " from " << c.time << " (" << c.minutes << ") " << c.date);
            setClock(c.time, c.minutes, c.date);
            step(path, c.direction);
            expectClock(c.expectedTime, c.expectedMinutes, c.expectedDate);
        }
    }
    EXPECT_TRUE(host.messages.empty());
}

// The clock is set once, so each press starts from the text and counter the last one left. A step
// that wrote the right text but left the counter at 60 or -1 would show up in the next press.
TEST_F(EntryClockTest, PageKeysRunTogether) {
    setClock("12:58", 58);
    pressPageKey(log, Up);
    expectClock("12:59", 59, "2024-07-13");
    pressPageKey(log, Up);
    expectClock("13:00", 0, "2024-07-13");
    pressPageKey(log, Down);
    expectClock("12:59", 59, "2024-07-13");
}

// The two paths part only at the ends of the counter: a key step always runs, a spin step at an end moves
// nothing and raises no click.
TEST_F(EntryClockTest, AtTheEndsOfTheCounterOnlyTheKeyStepRuns) {
    // With the counter at 60, a key press up cannot move it further, yet the step still runs and
    // reads 60 as a carry: "12:75" becomes "13:00". A key press down lowers 60 to 59 with no
    // carry, so the hour stays 12. At -1, a key press down from "00:00" carries back to "23:59" on
    // the day before.
    const struct {
        const char* time;
        int minutes;
        Path path;
        Direction direction;
        const char* expectedTime;
        int expectedMinutes;
        const char* expectedDate;
    } cases[] = {
        // Typed minutes above 59 leave the counter at 60.
        {"12:75", 60, Path::Key, Up, "13:00", 0, "2024-07-13"},
        {"12:75", 60, Path::Key, Down, "12:59", 59, "2024-07-13"},
        {"23:99", 60, Path::Key, Up, "00:00", 0, "2024-07-14"},
        {"12:75", 60, Path::Spin, Up, "12:75", 60, "2024-07-13"},
        {"12:75", 60, Path::Spin, Down, "12:59", 59, "2024-07-13"},
        {"00:00", -1, Path::Key, Down, "23:59", 59, "2024-07-12"},
        {"12:00", -1, Path::Spin, Down, "12:00", -1, "2024-07-13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << pathName(c.path) << " " << directionName(c.direction) << " from "
                                          << c.time << " (" << c.minutes << ")");
        setClock(c.time, c.minutes);
        step(c.path, c.direction);
        expectClock(c.expectedTime, c.expectedMinutes, c.expectedDate);
    }
}

TEST_F(EntryClockTest, NoLatchNoStep) {
    setClock("ab:cd", 30); // a step would fail on this hour
    log.PageUpLatch = false;
    log.PageDownLatch = false;
    // The copy is taken after the latches are cleared, so comparing the whole log afterwards
    // covers the latches as well as the clock.
    const ContestLog before = log;
    EXPECT_NO_THROW(StepTimeByKey(log));
    EXPECT_EQ(log, before);
}

TEST_F(EntryClockTest, SpinStepsWhileTheTimeFieldHasTheFocusMoveOnlyTheCounter) {
    // Three presses take the counter from 30 to 33 while the text being typed stays as it is, so a
    // spin press cannot overwrite an edit in progress.
    setClock("12:30", 30);
    host.focused = {Control::QsoTime};
    for (int i = 0; i < 3; ++i)
        PressSpinButton(log, host, Up);
    expectClock("12:30", 33, "2024-07-13");

    // Leaving the field takes the counter back to the typed minutes.
    ValidateQsoTime(log, host);
    expectClock("12:30", 30, "2024-07-13");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(EntryClockTest, SpinStepWhileTheTimeFieldHasTheFocusCarriesNothing) {
    // Just short of midnight on the last day of a year, a full step would change minute, hour,
    // day, month and year. Here the counter simply rests at 60, not turned back to 0, because the
    // carry belongs to the part that is skipped.
    setClock("23:59", 59, "2024-12-31");
    host.focused = {Control::QsoTime};
    PressSpinButton(log, host, Up);
    expectClock("23:59", 60, "2024-12-31");
}

// At an end of its range the spin button moves nothing, so no click comes: the time that would not convert
// is never read, and nothing changes.
TEST_F(EntryClockTest, SpinPressAtAnEndOfTheRangeRunsNothing) {
    // The hour "ab" cannot be converted, so a step that ran in spite of the unmoved counter would
    // throw and be noticed. The two pairs cover both ends: up from 60 and down from -1.
    for (const auto& [direction, minutes] : {std::pair{Up, 60}, std::pair{Down, -1}}) {
        SCOPED_TRACE(directionName(direction));
        setClock("ab:cd", minutes);
        const ContestLog before = log;
        EXPECT_NO_THROW(PressSpinButton(log, host, direction));
        EXPECT_EQ(log, before);
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST_F(EntryClockTest, SpinStepsWhileAnotherFieldHasTheFocus) {
    setClock("12:30", 30);
    // It is the focus on the time field that holds back the step, not the focus on just any field;
    // with the date field focused the text and counter move as usual.
    host.focused = {Control::QsoDate};
    PressSpinButton(log, host, Up);
    expectClock("12:31", 31, "2024-07-13");
}

TEST_F(EntryClockTest, KeyStepDoesNotLookAtTheFocus) {
    setClock("12:30", 30);
    // The same focus would reduce a spin press to a move of the counter. StepTimeByKey is not
    // given the host, so it has no focus to ask about.
    host.focused = {Control::QsoTime};
    pressPageKey(log, Up);
    expectClock("12:31", 31, "2024-07-13");
}

// ---------------------------------------------------------------------------------------------------------
// The common steps on their own

TEST_F(EntryClockTest, ApplyMinuteStepWritesTheGivenHourAndTheCounterMinutes) {
    // Here the counter already holds the moved value, so 60 or -1 asks for a carry and other
    // values are written as they are. Counter 60 with hour 9 gives "10:00", while counter 0 going
    // up with hour 5 stays in that hour as "05:00". Hour 30 going up reaches 31, past 23, and so
    // becomes 00 on the next day.
    const struct {
        int minutes; // already moved
        Direction direction;
        int hour;
        const char* expectedTime;
        int expectedMinutes;
        const char* expectedDate;
    } cases[] = {
        {31, Up, 12, "12:31", 31, "2024-07-13"},   {5, Down, 7, "07:05", 5, "2024-07-13"},
        {0, Up, 5, "05:00", 0, "2024-07-13"},      {60, Up, 9, "10:00", 0, "2024-07-13"},
        {-1, Down, 10, "09:59", 59, "2024-07-13"}, {60, Up, 23, "00:00", 0, "2024-07-14"},
        {60, Up, 30, "00:00", 0, "2024-07-14"},    {-1, Down, 0, "23:59", 59, "2024-07-12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << directionName(c.direction) << " hour " << c.hour << " counter " << c.minutes);
        // The text is not read: the hour comes from the caller.
        setClock("ab:cd", c.minutes);
        ApplyMinuteStep(log, c.direction, c.hour);
        expectClock(c.expectedTime, c.expectedMinutes, c.expectedDate);
    }
}

TEST_F(EntryClockTest, StepQsoDayStepsACalendarDateWithMonthAndYearCarry) {
    // 2024 is a leap year and 2023 is not, so the February rows check both lengths of the month in
    // both directions.
    const struct {
        const char* date;
        Direction direction;
        const char* expected;
    } cases[] = {
        {"2024-07-13", Up, "2024-07-14"},
        {"2024-07-09", Up, "2024-07-10"},
        {"2024-07-30", Up, "2024-07-31"},
        {"2024-07-31", Up, "2024-08-01"},
        {"2024-06-30", Up, "2024-07-01"},
        {"2024-02-28", Up, "2024-02-29"},
        {"2024-02-29", Up, "2024-03-01"},
        {"2023-02-28", Up, "2023-03-01"},
        {"2024-12-31", Up, "2025-01-01"},
        {"2024-07-14", Down, "2024-07-13"},
        {"2024-07-10", Down, "2024-07-09"},
        {"2024-08-01", Down, "2024-07-31"},
        {"2024-03-01", Down, "2024-02-29"},
        {"2023-03-01", Down, "2023-02-28"},
        {"2023-01-01", Down, "2022-12-31"},
        {"2024-05-01", Down, "2024-04-30"},
        // The separators are not part of the date: they are kept as typed.
        {"2024/07/31", Up, "2024/08/01"},
        {"2024.01.01", Down, "2023.12.31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.date << " " << directionName(c.direction));
        log.Entry.QsoDate = c.date;
        StepQsoDay(log, c.direction);
        EXPECT_EQ(log.Entry.QsoDate, c.expected);
    }
}

TEST_F(EntryClockTest, StepQsoDayStepsTheDayAloneOnATextThatIsNoCalendarDate) {
    // The day is moved first and then held: 45 going up becomes 46 and is cut to 30, while 1 going
    // down becomes 0 and is raised to 1. In "2024-7-14" the first 8 characters are "2024-7-1",
    // which leaves "4" as the day; it becomes 5, is written as "05", and gives "2024-7-105". In
    // "2024-07-14x" the trailing letter is dropped, because the date is rebuilt from the first 8
    // characters and two digits.
    const struct {
        const char* date;
        Direction direction;
        const char* expected;
    } cases[] = {
        // Month 13 and day 45 do not exist: held at 30 going up, one lower going down.
        {"2024-13-45", Up, "2024-13-30"},
        {"2024-13-45", Down, "2024-13-44"},
        {"2024-13-32", Down, "2024-13-31"},
        {"2024-13-29", Up, "2024-13-30"},
        {"2024-13-30", Up, "2024-13-30"},
        {"2024-13-10", Down, "2024-13-09"},
        {"2024-13-01", Down, "2024-13-01"},
        {"2024-00-15", Up, "2024-00-16"},
        // Day 00 becomes 01 either way.
        {"2024-07-00", Up, "2024-07-01"},
        {"2024-07-00", Down, "2024-07-01"},
        // Day 31 of a month without one, or 29 February of a common year: no carry into the next month.
        {"2024-02-31", Up, "2024-02-30"},
        {"2024-02-31", Down, "2024-02-30"},
        {"2024-04-31", Up, "2024-04-30"},
        {"2023-02-29", Up, "2023-02-30"},
        {"2024-02-30", Down, "2024-02-29"},
        // Letters in the year, or a text of another length: the day from characters 9-10 after the first 8.
        {"abcd-07-14", Up, "abcd-07-15"},
        {"2024-7-14", Up, "2024-7-105"},
        {"2024-07-14x", Down, "2024-07-13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.date << " " << directionName(c.direction));
        log.Entry.QsoDate = c.date;
        StepQsoDay(log, c.direction);
        EXPECT_EQ(log.Entry.QsoDate, c.expected);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Hours and days that do not convert

TEST_F(EntryClockTest, AnHourThatDoesNotConvertStopsTheSpinStepAfterTheCounterMoved) {
    // The first two characters are taken as the hour and converted as they stand, so the blank in
    // "1 :30" appears inside the quotes of the error text. An empty time yields an empty hour,
    // which is an error too and not hour 0.
    const struct {
        const char* time;
        const char* failureText;
    } cases[] = {
        {"ab:30", "'ab' is not a valid integer value"},
        {"1 :30", "'1 ' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
    };
    for (Direction direction : {Up, Down}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "'" << c.time << "' " << directionName(direction));
            setClock(c.time, 30);
            // A try block is used in place of EXPECT_THROW because the text of the exception is
            // checked as well.
            try {
                PressSpinButton(log, host, direction);
                ADD_FAILURE() << "no conversion error";
            } catch (const ConversionError& e) {
                EXPECT_STREQ(e.what(), c.failureText);
            }
            // The counter moves before the hour is read, so after the exception it stands at 31 or
            // 29 while the text is unchanged. Converting the hour first would break this
            // expectation.
            expectClock(c.time, direction == Up ? 31 : 29, "2024-07-13");
        }
    }
}

// The key step reads the hour before it touches the counter, the opposite order to the spin step,
// so a failure leaves no half-done change behind.
TEST_F(EntryClockTest, AnHourThatDoesNotConvertLeavesEverythingUnchangedOnAKeyStep) {
    for (Direction direction : {Up, Down}) {
        for (const char* time : {"ab:30", "1 :30", "", "x"}) {
            SCOPED_TRACE(::testing::Message() << "'" << time << "' " << directionName(direction));
            setClock(time, direction == Up ? 59 : 0); // a step that would carry
            // The latches are set by hand, not through pressPageKey, so that they are already part
            // of the copy taken below. Otherwise the comparison would differ by the latches and
            // not by the step.
            log.PageUpLatch = direction == Up;
            log.PageDownLatch = direction == Down;
            const ContestLog before = log;
            EXPECT_THROW(StepTimeByKey(log), ConversionError);
            EXPECT_EQ(log, before);
        }
    }
}

TEST_F(EntryClockTest, ADayThatDoesNotConvertStopsTheCarryWithTheCounterAlreadyTurned) {
    // The day is the text after the first 8 characters. "2024-07" has 7, so nothing remains to
    // convert and the error quotes an empty text, the same as for an empty date.
    const struct {
        const char* date;
        const char* failureText;
    } cases[] = {
        {"2024-07-1a", "'1a' is not a valid integer value"},
        {"2024-07-  ", "'  ' is not a valid integer value"},
        {"2024-07", "'' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
    };
    for (Path path : {Path::Spin, Path::Key}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << pathName(path) << " '" << c.date << "'");

            setClock("23:59", 59, c.date);
            try {
                step(path, Up);
                ADD_FAILURE() << "no conversion error";
            } catch (const ConversionError& e) {
                EXPECT_STREQ(e.what(), c.failureText);
            }
            // The counter has gone from 59 by way of 60 to 0, but the time still reads "23:59".
            // This fixes the order within a carry: counter first, then the day, and the time text
            // after that, so a failing day stops the step before the time is written.
            expectClock("23:59", 0, c.date);

            setClock("00:00", 0, c.date);
            EXPECT_THROW(step(path, Down), ConversionError);
            // Going down, the counter passes -1 and is turned to 59 before the day fails, again
            // with the time text untouched.
            expectClock("00:00", 59, c.date);
        }
    }
}

// The date is replaced after the day has been converted, so a failed conversion cannot leave a
// partly written date. A sign followed by a letter is no number either.
TEST_F(EntryClockTest, StepQsoDayThatDoesNotConvertLeavesTheDate) {
    for (const char* date : {"2024-07-1a", "2024-07-+a", "2024-07"}) {
        SCOPED_TRACE(date);
        log.Entry.QsoDate = date;
        EXPECT_THROW(StepQsoDay(log, Up), ConversionError);
        EXPECT_EQ(log.Entry.QsoDate, date);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Form tests when the time or the date field is left

struct FormCase {
    // One row of a form test: what was typed, what the field holds afterwards and which message,
    // if any, is shown. The stored text differs from the typed one even when the test fails,
    // because the blanks are removed before the form is looked at.
    const char* typed;
    const char* stored;  // after the blanks are removed
    const char* message; // nullptr: passes
    int minutes;         // the counter afterwards
};

TEST_F(EntryClockTest, ValidateQsoTimeTestsTheFormAndSetsTheCounterFromTheMinutes) {
    // The rows keep plain pointers into these strings, so the strings must live as long as the
    // table.
    const std::string format = msg::kTimeFormat;
    const std::string digits = msg::kTimeDigits;
    // The length is tested before the digits. "2:30" has 4 characters and gets the format message,
    // while "12:-5" has the right 5 and gets the digits message, since a sign in a digit place is
    // refused even where a number could be read. A byte above 127 does not count as a digit.
    const FormCase cases[] = {
        {"12:30", "12:30", nullptr, 30},
        {" 12:30 ", "12:30", nullptr, 30},
        {"1 2: 3 0", "12:30", nullptr, 30},
        {"00:00", "00:00", nullptr, 0},
        {"12:05", "12:05", nullptr, 5},
        {"23:59", "23:59", nullptr, 59},
        // Any separator, no range test: minutes above 59 leave the counter at 60.
        {"12x30", "12x30", nullptr, 30},
        {"12:75", "12:75", nullptr, 60},
        {"99:99", "99:99", nullptr, 60},
        {"12:60", "12:60", nullptr, 60},
        // Wrong length: the counter keeps its value.
        {"1230", "1230", format.c_str(), 17},
        {"", "", format.c_str(), 17},
        {"     ", "", format.c_str(), 17},
        {"12:300", "12:300", format.c_str(), 17},
        {"2:30", "2:30", format.c_str(), 17},
        // A non-digit in an hour or minute place.
        {"12:3a", "12:3a", digits.c_str(), 17},
        {" 12:3a", "12:3a", digits.c_str(), 17},
        {"a2:30", "a2:30", digits.c_str(), 17},
        {"12:-5", "12:-5", digits.c_str(), 17},
        {"+1:30", "+1:30", digits.c_str(), 17},
        {"12:5\xb3", "12:5\xb3", digits.c_str(), 17},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << c.typed << "'");
        // A new host for each row keeps the messages of earlier rows out of the count below.
        ScriptedHost fieldHost;
        // No row's typed minutes lead to 17, so finding 17 afterwards proves that the counter was
        // not set.
        setClock(c.typed, 17);
        ValidateQsoTime(log, fieldHost);
        expectClock(c.stored, c.minutes, "2024-07-13");
        if (c.message) {
            // ASSERT ends the test here if the count is wrong, so messages[0] is not read from an
            // empty list.
            ASSERT_EQ(fieldHost.messages.size(), 1u);
            EXPECT_EQ(fieldHost.messages[0],
                      (Message{Icon::Error, Buttons::Ok, msg::kCaptionError, c.message}));
            // A failed test sends the focus back to the time field once, so the user can correct
            // the entry.
            EXPECT_EQ(fieldHost.focusMoves, std::vector<Control>{Control::QsoTime});
        } else {
            EXPECT_TRUE(fieldHost.messages.empty());
            EXPECT_TRUE(fieldHost.focusMoves.empty());
        }
    }
}

TEST_F(EntryClockTest, ValidateQsoDateTestsTheFormOnly) {
    const std::string format = msg::kDateFormat;
    const std::string digits = msg::kDateDigits;
    // Blanks go first here too: "2024-07 14" shrinks to the 9 characters "2024-0714" and fails on
    // length, not on digits. "2024--7-14" has the full 10 characters, but a dash stands in a month
    // place. A date such as "2024-13-45" passes, which is why StepQsoDay has to cope with dates
    // that are not in the calendar.
    const FormCase cases[] = {
        {"2024-07-14", "2024-07-14", nullptr, 17},
        {" 2024-07-14 ", "2024-07-14", nullptr, 17},
        {"2024 - 07 - 14", "2024-07-14", nullptr, 17},
        // The separators are not tested, nor month and day against their ranges.
        {"2024/07/14", "2024/07/14", nullptr, 17},
        {"2024-13-45", "2024-13-45", nullptr, 17},
        {"0000-00-00", "0000-00-00", nullptr, 17},
        // Wrong length.
        {"2024-7-14", "2024-7-14", format.c_str(), 17},
        {"", "", format.c_str(), 17},
        {"2024-07-145", "2024-07-145", format.c_str(), 17},
        {"2024-07 14", "2024-0714", format.c_str(), 17},
        // A non-digit in a year, month or day place.
        {"2024-07-1a", "2024-07-1a", digits.c_str(), 17},
        {" 2024-07-1a", "2024-07-1a", digits.c_str(), 17},
        {"a024-07-14", "a024-07-14", digits.c_str(), 17},
        {"2024-0a-14", "2024-0a-14", digits.c_str(), 17},
        {"2024--7-14", "2024--7-14", digits.c_str(), 17},
        {"2024-07-1\xb9", "2024-07-1\xb9", digits.c_str(), 17},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << c.typed << "'");
        ScriptedHost fieldHost;
        setClock("12:17", 17, c.typed);
        // Copying the whole log and changing just the date makes the comparison cover the counter
        // and the latches as well as the three clock values.
        ContestLog expected = log;
        expected.Entry.QsoDate = c.stored;
        ValidateQsoDate(log, fieldHost);
        // No other field changes, whatever the outcome.
        EXPECT_EQ(log, expected);
        if (c.message) {
            ASSERT_EQ(fieldHost.messages.size(), 1u);
            EXPECT_EQ(fieldHost.messages[0],
                      (Message{Icon::Error, Buttons::Ok, msg::kCaptionError, c.message}));
            EXPECT_EQ(fieldHost.focusMoves, std::vector<Control>{Control::QsoDate});
        } else {
            EXPECT_TRUE(fieldHost.messages.empty());
            EXPECT_TRUE(fieldHost.focusMoves.empty());
        }
    }
}

TEST_F(EntryClockTest, ATypedTimeDrivesTheNextSteps) {
    // 12x30 passes and the next step writes a proper time from the typed minutes.
    setClock("12x30", 0);
    ValidateQsoTime(log, host);
    PressSpinButton(log, host, Up);
    expectClock("12:31", 31, "2024-07-13");

    // 12:75 passes and leaves the counter at 60.
    setClock("12:75", 0);
    ValidateQsoTime(log, host);
    pressPageKey(log, Up);
    expectClock("13:00", 0, "2024-07-13");

    // The typed 75 is held as 60, and one step down gives 59. That is within the hour, so the hour
    // stays 12 and nothing carries.
    setClock("12:75", 0);
    ValidateQsoTime(log, host);
    pressPageKey(log, Down);
    expectClock("12:59", 59, "2024-07-13");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(EntryClockTest, AFailedTimeTestKeepsTheCounter) {
    setClock("12:58", 58);
    // The text is changed directly so that the counter still holds 58, as it does while the user
    // is typing.
    log.Entry.QsoTime = "12:5a";
    ValidateQsoTime(log, host);
    EXPECT_EQ(log.Entry.MinuteSpin.value(), 58);
    // "12:5a" has the right length, so the digits message is expected, and it must be the sole
    // one.
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{msg::kTimeDigits});
}

TEST(EntryClockMessagesTest, AnErrorBoxHasTheErrorCaption) {
    EXPECT_EQ(errorBox("x"), (Message{Icon::Error, Buttons::Ok, msg::kCaptionError, "x"}));
}

} // namespace
} // namespace zelvik
