/*
 * Makes a bare label serve as the main window; it has no parent, so the caller owns it.
 */
#include "Placeholder.h"

#include <QLabel>

namespace zelvik {
QWidget* createMainWindow() {
    auto* label = new QLabel(QStringLiteral("Zelvik"));
    label->setWindowTitle(QStringLiteral("Zelvik"));
    label->resize(653, 464);
    return label;
}
} // namespace zelvik
