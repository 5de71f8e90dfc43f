#pragma once

#include <QValidator>

#include <functional>

class QLineEdit;

namespace zelvik {

// What the user may type or paste into an edit field: only characters that Windows-1250 can hold, with a-z
// in capitals for an upper-case field, no longer than the field's typing limit, and for a field with a key
// rule only characters that rule lets through. Texts the program sets are not checked: the rules bind the
// user only.
class FieldValidator : public QValidator {
    Q_OBJECT
public:
    struct Rules {
        bool upperCase = false;
        std::function<int()> limit; // none: no limit
        // The field's key-press rule: true lets a character through. A paste holding a character it
        // would swallow is refused whole.
        std::function<bool(char)> keyRule = {}; // none: every character
    };

    FieldValidator(QLineEdit* field, Rules rules);

    State validate(QString& input, int& pos) const override;

signals:
    // Emitted when input was refused, so the window can say so.
    void refused() const;

private:
    bool keyRuleTakes(const QString& input) const;

    Rules m_rules;
    // The field's text before the change being checked: Qt has already changed the field's own text by the
    // time it asks.
    QString m_before;
};

// Installs a validator on a field and returns it.
FieldValidator* installValidator(QLineEdit* field, FieldValidator::Rules rules = {});

} // namespace zelvik
