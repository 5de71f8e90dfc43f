/*
 * Passes the edit request and the dialog's result straight through.
 */
#include "Dialogs.h"

#include "QsoEditDialog.h"

namespace zelvik {

std::optional<QsoFields> Dialogs::editQso(QWidget* parent, const QsoFields& fields) {
    return runQsoEditDialog(parent, fields);
}

} // namespace zelvik
