#pragma once

// Random QSO lines of every shape the entry form can make: the reports of any length the typing allows
// (none to three characters, no letters), sent and received exchanges that are empty or hold blanks,
// calls as long as their columns, every band with its own text or a radio's kHz, every mode.

#include "ContestLog.h"
#include "QsoFields.h"
#include "QsoLineComposer.h"
#include "RadioTuning.h"
#include "TextRules.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zelvik::test {

class RandomEntryQsos {
public:
    enum class Shapes {
        // Everything typing allows.
        AsTyped,
        // What fits the widths of the format's template once written (calls of 13 characters, RS or RST
        // reports of digits, exchanges of 6), empty exchanges and blanks inside them among it: a reader
        // by columns, tlf for one, stops on a line whose fields it finds elsewhere.
        TemplateWidths,
    };

    explicit RandomEntryQsos(unsigned seed, Shapes shapes = Shapes::AsTyped) : m_random(seed), m_shapes(shapes) {}

    // The fields of one QSO as the operator can type them; the sent exchange already trimmed, as the add
    // trims it.
    QsoFields fields() {
        QsoFields f;
        f.QsoDate = std::to_string(pick(2000, 2030)) + "-" + twoDigits(pick(1, 12)) + "-" + twoDigits(pick(1, 28));
        f.QsoTime = twoDigits(pick(0, 23)) + ":" + twoDigits(pick(0, 59));
        f.BandIndex = pick(0, 6);
        f.ModeIndex = pick(0, 2);
        f.RadioFrequency = chance(2) ? radioHz(f.BandIndex) : 0;
        f.WorkedCall = call(true);
        f.RstSent = report();
        f.RstReceived = report();
        f.ExchangeSent = trimControl(exchange());
        f.ExchangeReceived = exchange();
        return f;
    }

    // Trimmed, as the accepted header gives it to the entry.
    std::string ownCall() { return trimControl(call(false)); }

    // A log's lines, all with one own call, as the add composes them.
    std::vector<std::string> lines(std::size_t count) {
        const std::string own = ownCall();
        std::vector<std::string> result;
        for (std::size_t i = 0; i < count; ++i)
            result.push_back(composeQsoLine(fields(), own));
        return result;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(int oneIn) { return pick(1, oneIn) == 1; }
    char oneOf(std::string_view characters) {
        return characters[static_cast<std::size_t>(pick(0, int(characters.size()) - 1))];
    }

    // A kHz of the band; on 2 m above 145 MHz and 10 m above 29 MHz the line takes the band's own text.
    std::int64_t radioHz(int band) {
        static constexpr std::int64_t kLowKhz[] = {1800, 3500, 7000, 14000, 21000, 28000, 144000};
        static constexpr std::int64_t kWidthKhz[] = {200, 500, 200, 350, 450, 1700, 2000};
        for (;;) {
            const std::int64_t hz =
                (kLowKhz[band] + pick(0, int(kWidthKhz[band]))) * 1000 + (chance(4) ? pick(1, 999) : 0);
            if (bandIndexOfFrequency(hz) == band)
                return hz;
        }
    }

    // 1 to 14 characters, the longest the columns hold; a worked call always has a letter. Now and then a
    // blank inside, or a character the written form marks.
    std::string call(bool worked) {
        std::string text;
        const int longest = fitTemplate() ? 13 : 14;
        const int length = chance(5) ? longest : pick(1, longest);
        for (int i = 0; i < length; ++i)
            text += chance(12) ? oneOf(fitTemplate() ? "/" : "/ -_~") : oneOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcxyz");
        if (worked && std::none_of(text.begin(), text.end(), isAsciiLetter))
            text[static_cast<std::size_t>(pick(0, length - 1))] = oneOf("KDLW");
        // A typed call begins with its first character, not a blank.
        if (text.front() == ' ')
            text.front() = 'S';
        if (text.back() == ' ')
            text.back() = 'P';
        return text;
    }

    // None to three characters and no letter, as the report fields let them be typed.
    std::string report() {
        std::string text;
        const int length = pick(fitTemplate() ? 2 : 0, 3);
        for (int i = 0; i < length; ++i)
            text += !fitTemplate() && chance(8) ? oneOf(" -?_~") : oneOf("0123456789");
        return text;
    }

    // Empty, one word, words with blanks between, a run of dashes; up to ten characters, more than the
    // columns hold after a short report.
    std::string exchange() {
        switch (pick(0, 5)) {
        case 0:
            return {};
        case 1:
            return std::string(static_cast<std::size_t>(pick(1, fitTemplate() ? 1 : 3)), '-');
        default:
            break;
        }
        std::string text;
        const int length = pick(1, fitTemplate() ? 6 : 10);
        for (int i = 0; i < length; ++i)
            text += chance(5) ? oneOf(fitTemplate() ? " " : "  _~-") : oneOf("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcz");
        return text;
    }

    bool fitTemplate() const { return m_shapes == Shapes::TemplateWidths; }

    std::mt19937 m_random;
    Shapes m_shapes;
};

} // namespace zelvik::test
