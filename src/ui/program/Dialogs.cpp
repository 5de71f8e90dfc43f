/*
 * Gives QSO correction a real dialog by default; a subclass may override it.
 */
#include "Dialogs.h"

#include "QsoEditDialog.h"

namespace zelvik {

std::optional<QsoFields> Dialogs::editQso(QWidget* parent, const QsoFields& fields, QsoField focus) {
    return runQsoEditDialog(parent, fields, focus);
}

} // namespace zelvik
