/*
 * Checks the form rule for single fields: first case by case, then against the check of the whole
 * fields for each pairing of three dates with three times. In both tests a fault must match in its
 * text and in the field it names.
 */
#include "QsoFields.h"

#include "Messages.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zelvik {
namespace {

// A field's own text checked by the form rule that the fields of a line are checked by.
TEST(FormFault, DateAndTimeByTheirFormsOtherFieldsHaveNone) {
    struct FormCase {
        QsoField field;
        std::string_view text;
        const char* fault; // nullptr: none
    };
    // The length is tested before the digits. "2024-7-13" has nine characters and fails by its
    // format, while "13.07.2024" has the right ten but a dot where a digit belongs.
    const FormCase cases[] = {
        {QsoField::Date, "2024-07-13", nullptr},
        {QsoField::Date, "2024/07/13", nullptr}, // the separators are not tested
        {QsoField::Date, "2024-7-13", msg::kDateFormat},
        {QsoField::Date, "2024-07-13 ", msg::kDateFormat},
        {QsoField::Date, "", msg::kDateFormat},
        {QsoField::Date, "2024-07-1x", msg::kDateDigits},
        {QsoField::Date, "13.07.2024", msg::kDateDigits},
        {QsoField::Time, "12:05", nullptr},
        {QsoField::Time, "1205", msg::kTimeFormat},
        {QsoField::Time, "1a:05", msg::kTimeDigits},
        {QsoField::WorkedCall, "", nullptr},
        {QsoField::ExchangeSent, "anything at all", nullptr},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const auto fault = formFault(c.field, c.text);
        ASSERT_EQ(fault.has_value(), c.fault != nullptr);
        if (fault) {
            EXPECT_STREQ(fault->text, c.fault);
            EXPECT_EQ(fault->field, c.field);
        }
    }
}

// The whole fields give the same fault as their date or time alone.
TEST(FormFault, AgreesWithTheFaultOfTheWholeFields) {
    const std::string_view dates[] = {"2024-07-13", "2024-7-13", "2024-07-1x"};
    const std::string_view times[] = {"12:05", "1205", "1a:05"};
    for (const std::string_view date : dates) {
        for (const std::string_view time : times) {
            SCOPED_TRACE(std::string(date) + " " + std::string(time));
            QsoFields fields;
            fields.QsoDate = date;
            fields.QsoTime = time;
            // A call is filled in so that the date and the time are left as the sources of a
            // fault.
            fields.WorkedCall = "DL1ABC";
            const auto whole = qsoFieldsFault(fields);
            // A faulty date comes before a faulty time: "2024-7-13" with "1a:05" must give the
            // fault of the date.
            const auto alone = formFault(QsoField::Date, date) ? formFault(QsoField::Date, date)
                                                               : formFault(QsoField::Time, time);
            ASSERT_EQ(whole.has_value(), alone.has_value());
            if (whole) {
                EXPECT_STREQ(whole->text, alone->text);
                EXPECT_EQ(whole->field, alone->field);
            }
        }
    }
}

} // namespace
} // namespace zelvik
