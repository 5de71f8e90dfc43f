#include "CommandLineExport.h"
#include "CountryFileSource.h"
#include "Messages.h"
#include "Program.h"
#include "ProgramSettings.h"
#include "QtDialogs.h"
#include "ScoreReport.h"
#include "Windows1250.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>

#include <cstring>
#include <iostream>

namespace {
// "zelvik --version": the program's name and version, for scripts and packages; no window.
int versionCommand() {
    std::cout << "Zelvik " ZELVIK_VERSION "\n";
    return std::cout.flush() ? 0 : 1;
}

// "zelvik --score FILE": the score of a finished log, printed without a window.
int scoreCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zelvik"));
    return zelvik::printScore(QString::fromLocal8Bit(argv[2]), zelvik::CountryFileSource(),
                              zelvik::ProgramSettings().load().ownItuZone, std::cout, std::cerr);
}

// "zelvik --export-cabrillo3 IN OUT" and "zelvik --export-adif IN OUT": the exports for scripts.
int exportCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::cerr << zelvik::fromWindows1250(zelvik::msg::kExportUsage).toLocal8Bit().toStdString() << '\n';
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    if (std::strcmp(argv[1], "--export-cabrillo3") == 0)
        return zelvik::exportCabrillo3(input, output, std::cerr);
    return zelvik::exportAdif(input, output, QDateTime::currentDateTimeUtc().date().year(), std::cerr);
}

bool isExportCommand(int argc, char** argv) {
    return argc >= 2 &&
           (std::strcmp(argv[1], "--export-cabrillo3") == 0 || std::strcmp(argv[1], "--export-adif") == 0);
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return versionCommand();
    if (argc == 3 && std::strcmp(argv[1], "--score") == 0)
        return scoreCommand(argc, argv);
    if (isExportCommand(argc, argv))
        return exportCommand(argc, argv);
    QApplication app(argc, argv);
    zelvik::QtDialogs dialogs;
    return zelvik::runProgram(dialogs);
}
