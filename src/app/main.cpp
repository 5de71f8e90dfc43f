#include "Program.h"
#include "QtDialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zelvik::QtDialogs dialogs;
    return zelvik::runProgram(dialogs);
}
