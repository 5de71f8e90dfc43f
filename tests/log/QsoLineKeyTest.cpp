#include "QsoLineKey.h"

#include "EntryLists.h"
#include "TextRules.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvik {
namespace {

const std::string kLineBeforeCall = "QSO: 14000 CW 2024-07-13 1205 N0CALL        599 28     ";
const std::string kLineAfterCall = "599 PZK    ";

// The key holds the call as the byte rules make it: without the blanks at its ends, a-z in capitals,
// every other byte as it is.
void expectKey(const QsoLineKey& key, const std::string& call) {
    ASSERT_EQ(std::string(key.call()), upperAscii(trimControl(call)));
}

// The same key from the call as typed, from a whole QSO line and from a line that ends with the call's
// field, where the call's bytes cannot be read beyond it.
void expectKeyOf(const std::string& call) {
    expectKey(QsoLineKey::ofCall(call), call);
    const std::string field = call + std::string(kCallKeyLength - call.size(), ' ');
    const std::string line = kLineBeforeCall + field + kLineAfterCall;
    expectKey(QsoLineKey(std::string_view(line)), call);
    expectKey(QsoLineKey(std::string_view(line).substr(0, kLineBeforeCall.size() + kCallKeyLength)), call);
}

TEST(QsoLineKey, EveryByteAtEveryPlaceOfACallOfEveryLength) {
    const std::string full = "sp9xyz/p1qrp/m"; // as long as the call's field
    ASSERT_EQ(full.size(), kCallKeyLength);
    for (std::size_t length = 1; length <= full.size(); ++length)
        for (std::size_t at = 0; at < length; ++at)
            for (int byte = 1; byte < 256; ++byte) {
                std::string call = full.substr(0, length);
                call[at] = static_cast<char>(byte);
                SCOPED_TRACE(testing::Message() << "length " << length << ", byte " << byte << " at " << at);
                expectKeyOf(call);
            }
}

TEST(QsoLineKey, SmallLettersAndCapitalsAreOneCall) {
    const QsoLineKey small = QsoLineKey::ofCall("  dl1abc/p ");
    const QsoLineKey capitals = QsoLineKey::ofCall("DL1ABC/P");
    EXPECT_EQ(small.call(), "DL1ABC/P");
    EXPECT_EQ(small.call(), capitals.call());
    EXPECT_NE(QsoLineKey::ofCall("DL1ABC/Q").call(), capitals.call());
}

TEST(QsoLineKey, ALineGivesItsCallBandAndMode) {
    const QsoLineKey key(
        std::string_view("QSO:  7000 CW 2024-07-13 1205 N0CALL        599 28     dl1xx/p       599 PZK    "));
    EXPECT_EQ(key.call(), "DL1XX/P");
    EXPECT_EQ(key.bandMode, (BandMode{test::entry_lists::k40, test::entry_lists::kCw}));
}

} // namespace
} // namespace zelvik
