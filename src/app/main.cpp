#include "Placeholder.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvik"));
    QWidget* window = zelvik::createMainWindow();
    window->show();
    const int rc = QApplication::exec();
    delete window;
    return rc;
}
