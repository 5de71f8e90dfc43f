/*
 * Fills in message boxes as plain data, pairing each kind's icon and buttons with its caption, and
 * splits the system clock's time into UTC calendar fields. Showing a box is left to Host::message.
 */
#include "Host.h"

#include "Errors.h"
#include "Messages.h"

#include <chrono>

namespace zelvik {

Message errorBox(const std::string& text) {
    return {Icon::Error, Buttons::Ok, msg::kCaptionError, text};
}

Message informationBox(const std::string& text) {
    return {Icon::Information, Buttons::Ok, msg::kCaptionInfo, text};
}

Message questionBox(const std::string& text) {
    return {Icon::Question, Buttons::YesNo, msg::kCaptionQuestion, text};
}

Message overwriteBox(const std::string& text) {
    return {Icon::Warning, Buttons::YesNoCancel, msg::kCaptionWarning, text};
}

Message deleteQuestionBox(const std::string& text) {
    return {Icon::Question, Buttons::YesNoDefaultNo, msg::kCaptionQuestion, text};
}

UtcMinute systemUtcMinute() {
    using namespace std::chrono;
    // Date and time both come from this one reading, so they cannot disagree when midnight passes
    // between them.
    const auto now = floor<minutes>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    // The minutes since midnight, split into hours and minutes: 875 gives 14 and 35.
    const hh_mm_ss<minutes> time{now - day};
    return {{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
             static_cast<int>(static_cast<unsigned>(date.day()))},
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count())};
}

Message defaultErrorBox(const std::string& failureText) {
    return {Icon::Error, Buttons::Ok, msg::kCaptionProgram, defaultErrorText(failureText)};
}

} // namespace zelvik
