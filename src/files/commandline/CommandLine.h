#pragma once

#include <QStringList>

#include <string>

namespace zelvik {

// What the program is asked to do by its arguments.
enum class Command { Window, Help, Version, Score, ExportCabrillo3, ExportAdif, WrongArguments };

struct CommandLine {
    Command command = Command::Window;
    QStringList files;   // the command's files, in the order given
    std::string problem; // for WrongArguments: what is wrong, in the program's words (Windows-1250)
};

// Reads the arguments (the program's name first) with Qt's parser. No arguments open the window; --help or
// -h anywhere among known options asks for the usage; one command takes exactly its files, and anything
// else is WrongArguments: an unknown option, a missing file, an argument too many, a second command.
CommandLine parseCommandLine(const QStringList& arguments);

// The usage as --help prints it (Windows-1250, lines apart by "\n", the last without one): every option
// with its files and what it does, what the commands do with their files, and the exit codes.
std::string usageText();

} // namespace zelvik
