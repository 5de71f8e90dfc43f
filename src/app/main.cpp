#include "CommandLine.h"
#include "CommandLineExport.h"
#include "CountryFileSource.h"
#include "MessageText.h"
#include "Program.h"
#include "ProgramIdentity.h"
#include "ProgramSettings.h"
#include "QtDialogs.h"
#include "ScoreReport.h"
#include "WallClock.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <iostream>
#include <iterator>

namespace {
using zelvik::Command;

// Each command with the program's arguments and its files; only the window needs a display.
using Run = int (*)(int& argc, char** argv, const QStringList& files);

int windowCommand(int& argc, char** argv, const QStringList&) {
    QApplication app(argc, argv);
    zelvik::QtDialogs dialogs;
    return zelvik::runProgram(dialogs);
}

// "zelvik --help": the usage, for people and for the manual page made of it.
int helpCommand(int&, char**, const QStringList&) {
    zelvik::putMessageLine(std::cout, zelvik::usageText());
    return std::cout.flush() ? 0 : 1;
}

// "zelvik --version": the program's name and version, for scripts and packages.
int versionCommand(int&, char**, const QStringList&) {
    std::cout << zelvik::kProgramName << ' ' << zelvik::kProgramVersion << '\n';
    return std::cout.flush() ? 0 : 1;
}

// "zelvik --score FILE": the score of a finished log.
int scoreCommand(int& argc, char** argv, const QStringList& files) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral(ZELVIK_PROGRAM_NAME));
    return zelvik::printScore(files[0], zelvik::CountryFileSource(), zelvik::ProgramSettings().load().ownItuZone,
                              std::cout, std::cerr);
}

// "zelvik --export-cabrillo3 IN OUT" and "zelvik --export-adif IN OUT": the exports for scripts.
int cabrillo3Command(int& argc, char** argv, const QStringList& files) {
    QCoreApplication app(argc, argv);
    return zelvik::exportCabrillo3(files[0], files[1], std::cerr);
}

int adifCommand(int& argc, char** argv, const QStringList& files) {
    QCoreApplication app(argc, argv);
    return zelvik::exportAdif(files[0], files[1], zelvik::systemUtcMinute().date.year, std::cerr);
}

// What is wrong and the usage, on the error stream; exit code 2, as command-line programs have it.
int wrongArgumentsCommand(const std::string& problem) {
    zelvik::putMessageLine(std::cerr, "zelvik: " + problem);
    zelvik::putMessageLine(std::cerr, zelvik::usageText());
    return 2;
}

const struct {
    Command command;
    Run run;
} kCommands[] = {
    {Command::Window, windowCommand},
    {Command::Help, helpCommand},
    {Command::Version, versionCommand},
    {Command::Score, scoreCommand},
    {Command::ExportCabrillo3, cabrillo3Command},
    {Command::ExportAdif, adifCommand},
};
} // namespace

int main(int argc, char** argv) {
    // The arguments as Qt's application object would take them, read before any such object exists:
    // every command but the window runs without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const zelvik::CommandLine line = zelvik::parseCommandLine(arguments);
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&line](const auto& row) { return row.command == line.command; });
    if (command == std::end(kCommands))
        return wrongArgumentsCommand(line.problem);
    return command->run(argc, argv, line.files);
}
