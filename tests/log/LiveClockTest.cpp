#include "LiveClock.h"
#include "AtTheRadioSupport.h"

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
