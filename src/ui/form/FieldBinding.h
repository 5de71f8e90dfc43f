#pragma once

#include "FieldValidator.h"
#include "FormBuilder.h"

#include <QLineEdit>
#include <QObject>

#include <functional>
#include <string>
#include <vector>

namespace zelvik {

// An edit field of a window bound to a text of what the window shows (the entry, the header, the export's
// options): what the user may type there, and the text it stands for.
template <typename Record> struct FieldBinding {
    QLineEdit* field;
    std::string Record::*text;
    FieldValidator::Rules rules = {};
};

template <typename Record> using FieldBindings = std::vector<FieldBinding<Record>>;

// Gives each field its typing rules, with `refused` called for what they refuse, and writes what the user
// types into the record at once. The connections last as long as `owner`.
template <typename Record>
void bindFields(QObject* owner, const FieldBindings<Record>& bindings, Record& record,
                const std::function<void()>& refused) {
    for (const FieldBinding<Record>& binding : bindings) {
        FieldValidator* validator = installValidator(binding.field, binding.rules);
        QObject::connect(validator, &FieldValidator::refused, owner, refused);
        QObject::connect(
            binding.field, &QLineEdit::textEdited, owner,
            [&record, field = binding.field, text = binding.text] { record.*text = fieldText(field); });
    }
}

// Shows the record's texts in their fields.
template <typename Record> void showFields(const FieldBindings<Record>& bindings, const Record& record) {
    for (const FieldBinding<Record>& binding : bindings)
        showText(binding.field, record.*binding.text);
}

} // namespace zelvik
