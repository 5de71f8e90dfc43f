/*
 * Checks a strict conversion of text to a 32-bit integer, which takes an optional sign and digits
 * and throws on the rest, and the rule that ends error texts with a full stop.
 */
#include "IntegerConversion.h"
#include "Errors.h"

#include <gtest/gtest.h>

#include <climits>

namespace zelvik {
namespace {

TEST(IntegerConversion, AcceptsSignAndDigits) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0}, {"007", 7}, {"+12", 12}, {"-5", -5}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(toInteger(c.text), c.value) << c.text;
}

TEST(IntegerConversion, RefusesEverythingElseNamingTheText) {
    for (const char* text :
         {"", "-", "+", " 1", "1 ", "1a", "KO02MD", "2147483648", "-2147483649", "0x10", "1-"}) {
        try {
            // Reaching the next line means the text was accepted, which is recorded without
            // stopping the loop.
            toInteger(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

// The last character decides: ')' is code 41, below the stop's 46, and gets none, while '5' at 53
// and '\xb9', taken as 185, do.
TEST(DefaultErrorText, AppendsAFullStopAfterCodesAboveIt) {
    EXPECT_EQ(defaultErrorText("Disk full"), "Disk full.");
    EXPECT_EQ(defaultErrorText("'x' is not a valid integer value"), "'x' is not a valid integer value.");
    EXPECT_EQ(defaultErrorText("List index out of bounds (-1)"), "List index out of bounds (-1)");
    EXPECT_EQ(defaultErrorText("ends with a stop."), "ends with a stop.");
    EXPECT_EQ(defaultErrorText("ends in 5"), "ends in 5.");
    EXPECT_EQ(defaultErrorText("ends in \xb9"), "ends in \xb9.");
    EXPECT_EQ(defaultErrorText(""), "");
}

} // namespace
} // namespace zelvik
