#include "Program.h"
#include "QtDialogs.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zelvik::setUpApplication();
    zelvik::QtDialogs dialogs;
    zelvik::Program program(dialogs);
    QObject::connect(&program.host, &zelvik::WindowHost::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    program.Form1->show();
    return QApplication::exec();
}
