#pragma once

#include "Cabrillo3Categories.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QPushButton;

namespace zelvik {

// The categories of a Cabrillo 3.0 export: one list for each category line, each showing the value
// proposed, OK and Cancel.
class Cabrillo3Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Cabrillo3Dialog(const Cabrillo3Categories& proposed, QWidget* parent = nullptr);

    // The values chosen now, in the lists' order.
    Cabrillo3Categories categories() const;

    std::array<QComboBox*, kCabrillo3CategoryLists.size()> Lists;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
};

// Runs the dialog: the categories chosen on OK, nothing on Cancel.
std::optional<Cabrillo3Categories> runCabrillo3Dialog(QWidget* parent, const Cabrillo3Categories& proposed);

} // namespace zelvik
