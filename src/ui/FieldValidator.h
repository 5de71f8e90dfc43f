#pragma once

#include <QValidator>

#include <functional>

class QLineEdit;

namespace zelvik {

// What the user may type or paste into an edit field: only characters that Windows-1250 can hold, in
// capitals for an upper-case field, and no longer than the field's typing limit. Texts the program sets
// are not checked: the limit binds the user only.
class FieldValidator : public QValidator {
    Q_OBJECT
public:
    struct Rules {
        bool upperCase = false;
        std::function<int()> limit; // none: no limit
    };

    FieldValidator(QLineEdit* field, Rules rules);

    State validate(QString& input, int& pos) const override;

signals:
    // Emitted when input was refused, so the window can say so.
    void refused() const;

private:
    Rules m_rules;
    // The field's text before the change being checked: Qt has already changed the field's own text by the
    // time it asks.
    QString m_before;
};

// Installs a validator on a field and returns it.
FieldValidator* installValidator(QLineEdit* field, FieldValidator::Rules rules = {});

} // namespace zelvik
