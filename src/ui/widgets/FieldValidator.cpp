#include "FieldValidator.h"

#include "TextRules.h"
#include "Windows1250.h"

#include <QLineEdit>

#include <algorithm>

namespace zelvik {

namespace {
// The part of a changed text that is new: what lies between the part it shares with the former text at its
// start and the part it shares at its end.
QString insertedPart(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return after.mid(head, after.size() - head - tail);
}
} // namespace

FieldValidator::FieldValidator(QLineEdit* field, Rules rules)
    : QValidator(field), m_rules(std::move(rules)), m_before(field->text()) {
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

QValidator::State FieldValidator::validate(QString& input, int&) const {
    const std::optional<std::string> bytes = toWindows1250(input);
    if (!bytes || std::any_of(bytes->begin(), bytes->end(), isControlCharacter) || !keyRuleTakes(input)) {
        emit refused();
        return Invalid;
    }
    if (m_rules.upperCase)
        input = fromWindows1250(upperAscii(*bytes));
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

// Typed keys have met the key rule already; a paste or a drop has not, so what it brings in meets it here,
// character by character. Only the new part is tested: the program may have set a text the rule would
// not let the user type.
bool FieldValidator::keyRuleTakes(const QString& input) const {
    if (!m_rules.keyRule)
        return true;
    const std::string inserted = toWindows1250Lossy(insertedPart(m_before, input));
    return std::all_of(inserted.begin(), inserted.end(), m_rules.keyRule);
}

FieldValidator* installValidator(QLineEdit* field, FieldValidator::Rules rules) {
    auto* validator = new FieldValidator(field, std::move(rules));
    field->setValidator(validator);
    return validator;
}

} // namespace zelvik
