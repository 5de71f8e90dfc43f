#include "LiveClock.h"
#include "AtTheRadioSupport.h"
#include "EntryFieldRules.h"
#include "LogSummary.h"
#include "Messages.h"

#include <gtest/gtest.h>

namespace zelvik {
namespace {

using test::ScriptedHost;

TEST(LiveClock, AddQsoLogsTheMinuteOfTheAddNotTheOneShown) {
    ContestLog log = test::acceptedLog();
    ScriptedHost host;
    host.utc = {{2024, 7, 13}, 23, 59};
    SetLiveTime(log, host, true);
    EXPECT_EQ(log.Entry.QsoDate, "2024-07-13");
    EXPECT_EQ(log.Entry.QsoTime, "23:59");

    // The clock has turned to the next day while the call was typed.
    host.utc = {{2024, 7, 14}, 0, 1};
    log.Entry.WorkedCall = "SP1ABC";
    AddQso(log, host);

    ASSERT_EQ(log.LogLines.size(), 1u);
    EXPECT_EQ(log.LogLines[0],
              "QSO: 14000 PH 2024-07-14 0001 N0CALL        59  28     SP1ABC        59  PZK    ");
    EXPECT_EQ(log.Entry.QsoTime, "00:01");
    EXPECT_EQ(log.Entry.MinuteSpin.value(), 1);
}

TEST(LiveClock, OffTheFieldsDecideAndKeepWhatTheyShowed) {
    ContestLog log = test::acceptedLog();
    ScriptedHost host;
    host.utc = {{2024, 3, 5}, 7, 8};
    SetLiveTime(log, host, true);
    SetLiveTime(log, host, false);
    EXPECT_EQ(log.Entry.QsoDate, "2024-03-05");
    EXPECT_EQ(log.Entry.QsoTime, "07:08");
    EXPECT_EQ(log.Entry.MinuteSpin.value(), 8);

    host.utc = {{2024, 3, 5}, 9, 30};
    log.Entry.WorkedCall = "SP1ABC";
    AddQso(log, host);
    EXPECT_EQ(log.LogLines[0].substr(14, 15), "2024-03-05 0708");
}

// Page Up and Page Down step nothing while the clock sets the time: no stepped time shows, even for a
// moment before the next tick.
TEST(LiveClock, TheTimeKeysDoNothingWhileTheTimeIsLive) {
    ContestLog log = test::acceptedLog();
    ScriptedHost host;
    host.utc = {{2024, 7, 13}, 12, 0};
    SetLiveTime(log, host, true);
    for (const std::uint16_t key : {vk::PageUp, vk::PageDown}) {
        EntryKeyDown(log, key, kNoModifiers);
        EXPECT_EQ(log.Entry.QsoTime, "12:00");
        EXPECT_EQ(log.Entry.MinuteSpin.value(), 0);
    }
    SetLiveTime(log, host, false);
    EntryKeyDown(log, vk::PageUp, kNoModifiers);
    EXPECT_EQ(log.Entry.QsoTime, "12:01");
}

// The last hour of the summary counts back from the clock while the time is live, from the newest
// logged minute otherwise: a log of yesterday shows none in the last hour of the clock.
TEST(LiveClock, TheLastHourCountsBackFromTheClockWhileLive) {
    ContestLog log = test::acceptedLog();
    ScriptedHost host;
    for (const char* time : {"11:30", "11:50", "12:05"}) {
        log.Entry.QsoTime = time;
        log.Entry.WorkedCall = "SP1ABC";
        AddQso(log, host);
    }
    const auto lastHour = [](int count) { return msg::kSummaryLastHour + std::to_string(count); };
    EXPECT_NE(logSummaryText(log, host.utc).find(lastHour(3)), std::string::npos);
    host.utc = {{2024, 7, 14}, 12, 30};
    SetLiveTime(log, host, true);
    EXPECT_NE(logSummaryText(log, host.utc).find(lastHour(0)), std::string::npos);
    host.utc = {{2024, 7, 13}, 12, 40};
    EXPECT_NE(logSummaryText(log, host.utc).find(lastHour(2)), std::string::npos);
    EXPECT_EQ(lastHourBasis(log), msg::kLastHourFromClock);
    SetLiveTime(log, host, false);
    EXPECT_EQ(lastHourBasis(log), msg::kLastHourFromLog);
}

TEST(LiveClock, TheSystemClockGivesARealUtcMinute) {
    const UtcMinute now = systemUtcMinute();
    EXPECT_GE(now.date.year, 2024);
    EXPECT_TRUE(now.date.month >= 1 && now.date.month <= 12);
    EXPECT_TRUE(now.date.day >= 1 && now.date.day <= 31);
    EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
    EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
}

} // namespace
} // namespace zelvik
