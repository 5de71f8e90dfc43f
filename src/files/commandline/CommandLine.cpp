#include "CommandLine.h"

#include "Messages.h"
#include "Windows1250.h"

#include <QCommandLineParser>

#include <algorithm>
#include <iterator>
#include <vector>

namespace zelvik {

namespace {
struct CommandOption {
    Command command;
    std::vector<const char*> names;  // the short name first, where the option has one
    std::vector<const char*> values; // the files it takes, as the usage names them
    const char* description;
};

// The options in the order the usage lists them. The first file of a command is the option's value, the
// others follow it as arguments.
const CommandOption kOptions[] = {
    {Command::Score, {"score"}, {msg::kUsageFile}, msg::kUsageScore},
    {Command::ExportCabrillo3,
     {"export-cabrillo3"},
     {msg::kUsageLog, msg::kUsageOutput},
     msg::kUsageCabrillo3},
    {Command::ExportAdif, {"export-adif"}, {msg::kUsageLog, msg::kUsageOutput}, msg::kUsageAdif},
    {Command::Version, {"version"}, {}, msg::kUsageVersion},
    {Command::Help, {"h", "help"}, {}, msg::kUsageHelp},
};

const CommandOption* optionNamed(const QString& name) {
    const auto found =
        std::find_if(std::begin(kOptions), std::end(kOptions), [&name](const CommandOption& o) {
            return std::any_of(o.names.begin(), o.names.end(), [&name](const char* n) { return name == n; });
        });
    return found == std::end(kOptions) ? nullptr : found;
}

// An option as it is typed.
std::string typed(const QString& name) {
    return (name.size() == 1 ? "-" : "--") + toWindows1250Lossy(name);
}

CommandLine wrong(const std::string& problem) {
    return {Command::WrongArguments, {}, problem};
}

// Qt's parser fails on an unknown option, on a command's option without its value (the last argument) and
// on a value given to an option that takes none ("--version=2"); its own texts are English.
CommandLine refusedByTheParser(const QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.unknownOptionNames().isEmpty())
        return wrong(msg::kUsageUnknownOption + typed(parser.unknownOptionNames().first()));
    const QString last = arguments.last();
    if (const CommandOption* option = optionNamed(last.mid(last.startsWith(QLatin1String("--")) ? 2 : 1));
        option && !option->values.empty())
        return wrong(msg::kUsageMissingFile + toWindows1250Lossy(last));
    const auto withValue = std::find_if(arguments.begin() + 1, arguments.end(), [](const QString& argument) {
        return argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('='));
    });
    return wrong(msg::kUsageNoValue + toWindows1250Lossy(withValue == arguments.end() ? last : *withValue));
}
} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-help" and "-version" as the long options they look like, not as letters each an option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // What follows a file is a file too, so "zelvik OUT --export-adif IN" is no export.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    for (const CommandOption& option : kOptions) {
        QStringList names;
        for (const char* name : option.names)
            names << QString::fromLatin1(name);
        parser.addOption(option.values.empty()
                             ? QCommandLineOption(names)
                             : QCommandLineOption(names, QString(), QStringLiteral("file")));
    }
    if (!parser.parse(arguments))
        return refusedByTheParser(parser, arguments);
    const QStringList given = parser.optionNames();
    if (std::any_of(given.begin(), given.end(),
                    [](const QString& n) { return optionNamed(n)->command == Command::Help; }))
        return {Command::Help, {}, {}};
    const QStringList rest = parser.positionalArguments();
    if (given.size() > 1)
        return wrong(msg::kUsageExtraArgument + typed(given[1]));
    if (given.isEmpty())
        return rest.isEmpty() ? CommandLine{}
                              : wrong(msg::kUsageExtraArgument + toWindows1250Lossy(rest.first()));
    const CommandOption& option = *optionNamed(given.first());
    CommandLine line{option.command, {}, {}};
    if (!option.values.empty())
        line.files << parser.value(given.first());
    const auto wanted = qsizetype(option.values.size()) - line.files.size();
    if (rest.size() < wanted)
        return wrong(msg::kUsageMissingFile + typed(given.first()));
    if (rest.size() > wanted)
        return wrong(msg::kUsageExtraArgument + toWindows1250Lossy(rest[wanted]));
    line.files << rest;
    return line;
}

std::string usageText() {
    std::vector<std::string> forms;
    for (const CommandOption& option : kOptions) {
        std::string form;
        for (const char* name : option.names)
            form += (form.empty() ? "" : ", ") + typed(QString::fromLatin1(name));
        for (const char* value : option.values)
            form += std::string(" ") + value;
        forms.push_back(form);
    }
    const std::size_t width =
        std::max_element(forms.begin(), forms.end(), [](const std::string& a, const std::string& b) {
            return a.size() < b.size();
        })->size();
    std::string text =
        std::string(msg::kUsageSynopsis) + "\n" + msg::kUsageAbout + "\n\n" + msg::kUsageOptions + "\n";
    for (std::size_t i = 0; i < forms.size(); ++i)
        text +=
            "  " + forms[i] + std::string(width - forms[i].size() + 2, ' ') + kOptions[i].description + "\n";
    return text + "\n" + msg::kUsageNotes;
}

} // namespace zelvik
