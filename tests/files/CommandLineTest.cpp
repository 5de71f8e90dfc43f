/*
 * Checks how the arguments become a command, its files and a problem text, and that the usage text
 * agrees with the parser. Accepted calls must come back with an empty problem, refused ones as
 * WrongArguments with the problem named and no files. The last test takes each listed option out
 * of the usage text and passes a call of it to the parser, so the two cannot drift apart for these
 * options.
 */
#include "CommandLine.h"
#include "Messages.h"
#include "Windows1250.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvik {
namespace {

// What the arguments after the program's name ask for.
CommandLine parsed(const QStringList& arguments) {
    // The parser expects the full argument list with the program's name in front; without it, the
    // first real argument would stand in that place.
    return parseCommandLine(QStringList{QStringLiteral("zelvik")} + arguments);
}

TEST(CommandLine, EachCommandTakesItsFiles) {
    // No arguments at all open the window. --help wins even after a complete --score call. A file
    // name may begin with a dash: directly after --score it is taken as the value, and as the
    // second file of an export it needs "--" before it.
    const struct {
        QStringList arguments;
        Command command;
        QStringList files;
    } cases[] = {
        {{}, Command::Window, {}},
        {{"--help"}, Command::Help, {}},
        {{"-h"}, Command::Help, {}},
        {{"-help"}, Command::Help, {}},
        {{"--score", "log.cbr", "--help"}, Command::Help, {}},
        {{"--version"}, Command::Version, {}},
        {{"--score", "log.cbr"}, Command::Score, {"log.cbr"}},
        {{"--score=log.cbr"}, Command::Score, {"log.cbr"}},
        {{"--score", "-log.cbr"}, Command::Score, {"-log.cbr"}},
        {{"--export-cabrillo3", "log.cbr", "out.log"}, Command::ExportCabrillo3, {"log.cbr", "out.log"}},
        {{"--export-adif", "log.cbr", "out.adi"}, Command::ExportAdif, {"log.cbr", "out.adi"}},
        {{"--export-adif", "log.cbr", "--", "-out.adi"}, Command::ExportAdif, {"log.cbr", "-out.adi"}},
    };
    for (const auto& c : cases) {
        const CommandLine line = parsed(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        // The parser's own complaint is added to the failure text, so a call refused by mistake
        // shows its cause.
        EXPECT_EQ(line.command, c.command) << shown << ": " << line.problem;
        EXPECT_EQ(line.files, c.files) << shown;
        EXPECT_EQ(line.problem, "") << shown;
    }
}

// Whatever the program does not take is refused with what is wrong, in the program's words.
TEST(CommandLine, WrongArgumentsSayWhatIsWrong) {
    // The problem is a fixed text followed by the argument at fault. An option short of files is
    // named itself, as in "--export-adif" with one file of two. With too many arguments the first
    // surplus one is named, so a second --score is reported and not its file b.cbr. Unlike --help,
    // --version after a file is such a surplus.
    const struct {
        QStringList arguments;
        std::string problem;
    } cases[] = {
        {{"--bogus"}, msg::kUsageUnknownOption + std::string("--bogus")},
        {{"-x"}, msg::kUsageUnknownOption + std::string("-x")},
        {{"--help", "--bogus"}, msg::kUsageUnknownOption + std::string("--bogus")},
        {{"--score"}, msg::kUsageMissingFile + std::string("--score")},
        {{"--export-adif"}, msg::kUsageMissingFile + std::string("--export-adif")},
        {{"--export-adif", "log.cbr"}, msg::kUsageMissingFile + std::string("--export-adif")},
        {{"--export-cabrillo3", "log.cbr"}, msg::kUsageMissingFile + std::string("--export-cabrillo3")},
        {{"--score", "log.cbr", "extra"}, msg::kUsageExtraArgument + std::string("extra")},
        {{"--export-adif", "log.cbr", "out.adi", "extra"}, msg::kUsageExtraArgument + std::string("extra")},
        {{"log.cbr"}, msg::kUsageExtraArgument + std::string("log.cbr")},
        {{"--version", "extra"}, msg::kUsageExtraArgument + std::string("extra")},
        {{"--score", "log.cbr", "--version"}, msg::kUsageExtraArgument + std::string("--version")},
        {{"--score", "a.cbr", "--score", "b.cbr"}, msg::kUsageExtraArgument + std::string("--score")},
        // What follows a file is a file, so an option after one is no option.
        {{"out.adi", "--export-adif", "log.cbr"}, msg::kUsageExtraArgument + std::string("out.adi")},
        {{"--version=2"}, msg::kUsageNoValue + std::string("--version=2")},
    };
    for (const auto& c : cases) {
        const CommandLine line = parsed(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.command, Command::WrongArguments) << shown;
        EXPECT_EQ(line.problem, c.problem) << shown;
        // A refused call hands over no files, even where some were read before the mistake, as in
        // "--score log.cbr extra".
        EXPECT_TRUE(line.files.isEmpty()) << shown;
    }
}

// The usage names every option the parser takes, with its files, once, in the program's words.
TEST(CommandLine, TheUsageListsEveryOption) {
    const std::string usage = usageText();
    // rfind with position 0 can match at the very start alone, so this asks whether the text
    // begins with the synopsis.
    EXPECT_EQ(usage.rfind(msg::kUsageSynopsis, 0), 0u) << usage;
    // The text ends without a newline, which leaves the last line end to the caller.
    EXPECT_FALSE(usage.ends_with("\n"));
    const std::string file = msg::kUsageFile, log = msg::kUsageLog, output = msg::kUsageOutput;
    const struct {
        std::string form;
        const char* description;
        QStringList arguments; // a call of the option that the parser takes
    } options[] = {
        {"--score " + file, msg::kUsageScore, {"--score", "a"}},
        {"--export-cabrillo3 " + log + " " + output, msg::kUsageCabrillo3, {"--export-cabrillo3", "a", "b"}},
        {"--export-adif " + log + " " + output, msg::kUsageAdif, {"--export-adif", "a", "b"}},
        {"--version", msg::kUsageVersion, {"--version"}},
        {"-h, --help", msg::kUsageHelp, {"-h"}},
    };
    for (const auto& o : options) {
        // The newline and two spaces tie the match to the start of a line, and the two spaces
        // behind it keep a form from matching one that goes on with more words.
        const std::size_t at = usage.find("\n  " + o.form + "  ");
        ASSERT_NE(at, std::string::npos) << o.form;
        // The search starts after the newline that the match itself begins with. For the last line
        // of the text there is no further newline; end is then npos, substr takes the rest, and
        // the search for a second mention finds nothing.
        const std::size_t end = usage.find('\n', at + 1);
        EXPECT_TRUE(usage.substr(at, end - at).ends_with(o.description)) << o.form;
        EXPECT_EQ(usage.find("  " + o.form + "  ", end), std::string::npos) << o.form;
        EXPECT_NE(parsed(o.arguments).command, Command::WrongArguments) << o.form;
    }
    // Lines a terminal and a manual page show whole.
    std::size_t start = 0;
    // Goes through the text line by line. The last line has no newline, so its stop is the size of
    // the text; start then lies beyond the size and the loop ends.
    for (std::size_t end = usage.find('\n'); start < usage.size(); end = usage.find('\n', start)) {
        const std::size_t stop = end == std::string::npos ? usage.size() : end;
        // Counts characters of the converted text; a line of exactly 80 still passes.
        EXPECT_LE(fromWindows1250(usage.substr(start, stop - start)).size(), 80)
            << usage.substr(start, stop - start);
        start = stop + 1;
    }
}

} // namespace
} // namespace zelvik
