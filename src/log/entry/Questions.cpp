/*
 * Builds the message boxes: each function fixes icon, buttons and caption and takes the text from
 * its caller. Nothing is shown until the result goes to Questions::message.
 */
#include "Questions.h"

#include "Errors.h"
#include "Messages.h"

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
    // Cancel is a third answer beside No, so the caller can tell the two apart.
    return {Icon::Warning, Buttons::YesNoCancel, msg::kCaptionWarning, text};
}

Message deleteQuestionBox(const std::string& text) {
    return {Icon::Question, Buttons::YesNoDefaultNo, msg::kCaptionQuestion, text};
}

Message defaultErrorBox(const std::string& failureText) {
    return {Icon::Error, Buttons::Ok, msg::kCaptionProgram, defaultErrorText(failureText)};
}

} // namespace zelvik
