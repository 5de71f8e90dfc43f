#include "FieldValidator.h"

#include "Windows1250.h"

#include <QLineEdit>

namespace zelvik {

FieldValidator::FieldValidator(QLineEdit* field, Rules rules)
    : QValidator(field), m_field(field), m_rules(std::move(rules)) {}

QValidator::State FieldValidator::validate(QString& input, int&) const {
    if (!toWindows1250(input)) {
        emit refused();
        return Invalid;
    }
    if (m_rules.upperCase)
        input = input.toUpper();
    if (m_rules.limit) {
        // A text the program set may be longer than the limit; the user may still shorten it.
        const qsizetype limit = m_rules.limit();
        if (input.size() > limit && input.size() > m_field->text().size()) {
            emit refused();
            return Invalid;
        }
    }
    return Acceptable;
}

FieldValidator* installValidator(QLineEdit* field, FieldValidator::Rules rules) {
    auto* validator = new FieldValidator(field, std::move(rules));
    field->setValidator(validator);
    return validator;
}

} // namespace zelvik
