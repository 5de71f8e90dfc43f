/*
 * Lets the user choose one value for each category line of a Cabrillo export. The constructor
 * builds a combo box per entry of kCabrillo3CategoryLists, and categories() reads the boxes back
 * by the same index, so tag, label, proposal and choice must keep one order.
 */
#include "Cabrillo3Dialog.h"

#include "FormBuilder.h"
#include "WindowTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace zelvik {

Cabrillo3Dialog::Cabrillo3Dialog(const Cabrillo3Categories& proposed, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Cabrillo3Dialog"));
    setWindowTitle(uitext::kCabrillo3Title);
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < Lists.size(); ++i) {
        const Cabrillo3CategoryList& list = kCabrillo3CategoryLists[i];
        auto* box = new QComboBox;
        // Named for the tag it fills: ComboCATEGORY-BAND.
        box->setObjectName(QStringLiteral("Combo") + QString::fromLatin1(list.tag.data(), list.tag.size()));
        // A list the contest may not ask for starts with no value: its line is then not written.
        if (list.optional)
            box->addItem(QString());
        for (const std::string_view value : list.values)
            if (!value.empty())
                box->addItem(QString::fromLatin1(value.data(), value.size()));
        // A box that is not editable ignores a text it does not hold: its first item then stays
        // selected, which is the blank one in an optional list.
        box->setCurrentText(QString::fromLatin1(proposed[i].data(), qsizetype(proposed[i].size())));
        form->addRow(uitext::kCabrillo3Lists[i], box);
        Lists[i] = box;
    }
    form->addRow(okCancelRow(this, ButtonOk, ButtonCancel));
    setLayout(form);
}

Cabrillo3Categories Cabrillo3Dialog::categories() const {
    Cabrillo3Categories chosen;
    for (std::size_t i = 0; i < Lists.size(); ++i)
        chosen[i] = Lists[i]->currentText().toStdString();
    return chosen;
}

// The dialog is local, so the choices are copied out before its boxes are destroyed.
std::optional<Cabrillo3Categories> runCabrillo3Dialog(QWidget* parent, const Cabrillo3Categories& proposed) {
    Cabrillo3Dialog dialog(proposed, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.categories();
}

} // namespace zelvik
