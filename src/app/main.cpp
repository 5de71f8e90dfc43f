#include "CountryFileSource.h"
#include "ProgramSettings.h"
#include "Program.h"
#include "QtDialogs.h"
#include "ScoreReport.h"

#include <QApplication>
#include <QCoreApplication>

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
    const int zone = zelvik::ProgramSettings().load().ownItuZone;
    return zelvik::printScore(QString::fromLocal8Bit(argv[2]), zelvik::CountryFileSource(),
                              zone ? std::optional<int>(zone) : std::nullopt, std::cout, std::cerr);
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return versionCommand();
    if (argc == 3 && std::strcmp(argv[1], "--score") == 0)
        return scoreCommand(argc, argv);
    QApplication app(argc, argv);
    zelvik::QtDialogs dialogs;
    return zelvik::runProgram(dialogs);
}
