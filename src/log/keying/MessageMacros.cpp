/*
 * Turns a keyer message with macros in braces into the text to key, and checks messages, expanded
 * texts and captions. Expansion and the message check look names up in the same table, so a macro
 * added there is known to both. Each check returns its first fault as a filled-in message, and
 * looks at length last. expandMessage refuses nothing itself, and a field's value may bring in a
 * character Morse lacks, so its result has to pass keyedTextProblem before it is keyed.
 */
#include "MessageMacros.h"

#include "Messages.h"
#include "MorseCharacters.h"
#include "TextRules.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zelvik {

namespace {

// Each macro's name and what it stands for.
struct Macro {
    std::string_view name;
    std::string (*value)(const MacroValues&);
};

// Works on its own copy, so the report in the values stays as typed: 599 gives 5NN.
std::string cutReport(std::string report) {
    std::replace(report.begin(), report.end(), '9', 'N');
    std::replace(report.begin(), report.end(), '0', 'T');
    return report;
}

constexpr std::array<Macro, 5> kMacros{{
    {"MYCALL", [](const MacroValues& v) { return v.myCall; }},
    {"CALL", [](const MacroValues& v) { return v.call; }},
    {"EXCH", [](const MacroValues& v) { return v.exchange; }},
    {"RST", [](const MacroValues& v) { return v.cutNumbers ? cutReport(v.rst) : v.rst; }},
    {"NR", [](const MacroValues& v) { return v.serial.value_or(std::string()); }},
}};

const Macro* macroNamed(std::string_view name) {
    const auto found = std::find_if(kMacros.begin(), kMacros.end(),
                                    [name](const Macro& m) { return equalUpperAscii(m.name, name); });
    return found == kMacros.end() ? nullptr : &*found;
}

// The message with its %s and %d filled in turn from the values.
std::string filledMessage(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With the values used up, a further %s or %d is copied as it stands; inserted values are
        // not scanned for placeholders.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd') &&
            next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::string> characterProblem(char c) {
    // Tested first, so that a control character is reported by its number and not put into the
    // message itself.
    if (isControlCharacter(c))
        return filledMessage(msg::kKeyerControlCharacter, {std::to_string(static_cast<unsigned char>(c))});
    if (!morseCarries(c))
        return filledMessage(msg::kKeyerNotMorse, {std::string(1, c)});
    return std::nullopt;
}

std::optional<std::string> lengthProblem(std::size_t length, std::size_t limit, const char* message) {
    if (length <= limit)
        return std::nullopt;
    return filledMessage(message, {std::to_string(length), std::to_string(limit)});
}

} // namespace

std::string expandMessage(std::string_view text, const MacroValues& values) {
    std::string joined;
    for (std::size_t i = 0; i < text.size();) {
        // npos stands for an ordinary character as well as for a brace never closed; both are
        // copied unchanged.
        const std::size_t close = text[i] == '{' ? text.find('}', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            joined += text[i++];
            continue;
        }
        const Macro* macro = macroNamed(text.substr(i + 1, close - i - 1));
        joined += macro ? macro->value(values) : std::string(text.substr(i, close - i + 1));
        i = close + 1;
    }
    std::string out;
    // Blanks are joined only after expansion: with an empty call, "{CALL} 5NN" gives " 5NN" and
    // then "5NN".
    for (const char c : joined) {
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    makeUpperAscii(out);
    return out;
}

std::optional<std::string> messageProblem(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            if (auto problem = characterProblem(text[i]))
                return problem;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos)
            return filledMessage(msg::kKeyerUnclosedMacro, {std::string(text.substr(i + 1))});
        const std::string_view name = text.substr(i + 1, close - i - 1);
        if (!macroNamed(name))
            return filledMessage(msg::kKeyerUnknownMacro, {std::string(name)});
        // The loop's own step then passes the closing brace; the length below still counts the
        // macro as typed, 6 for {CALL}.
        i = close;
    }
    return lengthProblem(text.size(), kMessageTextLimit, msg::kKeyerTextTooLong);
}

// A brace is an ordinary character here and Morse has none, so a macro left unexpanded is refused
// too.
std::optional<std::string> keyedTextProblem(std::string_view text) {
    for (const char c : text) {
        if (auto problem = characterProblem(c))
            return problem;
    }
    return lengthProblem(text.size(), kKeyedTextLimit, msg::kKeyerTextTooLong);
}

std::optional<std::string> captionProblem(std::string_view caption) {
    // Morse is not asked, since a caption is shown and not keyed.
    const auto control = std::find_if(caption.begin(), caption.end(), isControlCharacter);
    if (control != caption.end())
        return filledMessage(msg::kKeyerControlCharacter,
                             {std::to_string(static_cast<unsigned char>(*control))});
    return lengthProblem(caption.size(), kCaptionLimit, msg::kKeyerCaptionTooLong);
}

} // namespace zelvik
