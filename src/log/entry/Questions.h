#pragma once

#include "QsoFields.h"

#include <optional>
#include <string>

namespace zelvik {

enum class Icon { Error, Information, Question, Warning };

enum class Buttons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };

enum class Answer { Ok, Yes, No, Cancel };

struct Message {
    Icon icon;
    Buttons buttons;
    std::string caption; // Windows-1250
    std::string text;    // Windows-1250

    bool operator==(const Message&) const = default;
};

Message errorBox(const std::string& text);
Message informationBox(const std::string& text);
Message questionBox(const std::string& text);
Message overwriteBox(const std::string& text);
// A question whose No is the default button, for a step that throws work away.
Message deleteQuestionBox(const std::string& text);
// The platform's default error message for a failure the program does not check itself.
Message defaultErrorBox(const std::string& failureText);

// What the operations ask the operator and tell them: message boxes, the QSO dialog and the beep.
class Questions {
public:
    virtual ~Questions() = default;

    // Shows a modal message box and returns the button pressed.
    virtual Answer message(const Message& box) = 0;
    // Shows the fields of a logged QSO for correction, the focus in the given one; the fields as corrected,
    // every part of them the dialog does not show as it came, or nothing on Cancel.
    virtual std::optional<QsoFields> editQso(const QsoFields&, QsoField) { return std::nullopt; }
    // A key the field refuses.
    virtual void beep() = 0;
};

} // namespace zelvik
