#include "FieldValidator.h"

#include "Windows1250.h"

#include <QLineEdit>

namespace zelvik {

namespace {
// Capitals character by character, as an upper-case edit field makes them: a letter keeps its place
// (German sharp s does not become two letters) and stays as it is where its capital is no character of
// Windows-1250 (the micro sign's capital is a Greek letter).
QString upperCase(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        const QChar capital = c.toUpper();
        if (capital != c && toWindows1250(QString(capital)))
            c = capital;
    }
    return upper;
}
} // namespace

FieldValidator::FieldValidator(QLineEdit* field, Rules rules)
    : QValidator(field), m_rules(std::move(rules)), m_before(field->text()) {
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

QValidator::State FieldValidator::validate(QString& input, int&) const {
    if (!toWindows1250(input)) {
        emit refused();
        return Invalid;
    }
    if (m_rules.upperCase)
        input = upperCase(input);
    if (m_rules.limit) {
        // A text the program set may be longer than the limit; the user may still shorten it.
        const qsizetype limit = m_rules.limit();
        if (input.size() > limit && input.size() > m_before.size()) {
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
