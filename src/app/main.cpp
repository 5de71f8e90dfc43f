#include "Program.h"
#include "QtDialogs.h"
#include "RecoveryFile.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zelvik::setUpApplication();
    zelvik::QtDialogs dialogs;
    zelvik::Program program(dialogs);
    program.keepRecoveryCopy(zelvik::RecoveryFile::defaultFolder());
    program.offerRecovery();
    QObject::connect(&program.host, &zelvik::WindowHost::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    program.Form1->show();
    return QApplication::exec();
}
