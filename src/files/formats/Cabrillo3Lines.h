#pragma once

#include "Cabrillo3QsoLine.h"
#include "Cabrillo3Categories.h"
#include "CabrilloContent.h"

#include <array>
#include <string>
#include <string_view>

namespace zelvik {

// Whether a line holds nothing but blanks and control characters, after a UTF-8 byte-order mark where it
// has one. Such lines before the first one with text do not tell a file's form.
bool blankLine(std::string_view line);

// Whether a file's first line opens a Cabrillo 3.0 log: "START-OF-LOG: 3.0", after a UTF-8 byte-order
// mark and blanks where the file has them.
bool opensCabrillo3(std::string_view firstLine);

// Reads the lines of a Cabrillo 3.0 file by their tags, the text before a line's first colon, taken whole:
// a tag is never searched for inside a line. Each tag the header keeps goes to its field; the QSO lines
// become the entry's 80-column lines. Every other line is counted and left: as a header line (X- tags,
// tags of fields the log has not, text without a tag), or as a QSO line (X-QSO, and QSO lines whose
// fields cannot be read). Blank lines count as neither.
//
// - ADDRESS lines fill the three address lines in turn; a fourth and later one is added to the third
//   after a comma, so the end of an address (its country, as a rule) is not lost.
// - The CATEGORY-* values together make the one category line, in the order the tags are listed in
//   kCabrillo3CategoryLists, in capitals as the category field holds it; they take the place of a CATEGORY line.
// - Several OPERATORS lines make one list, apart by blanks.
// - SOAPBOX lines are the soapbox's lines; empty ones at its end are none of the operator's.
//
// The file is the other program's whole log: every header field it does not give is empty after it, and
// the own call, as a typed one, is in capitals.
class Cabrillo3Lines {
public:
    explicit Cabrillo3Lines(CabrilloContent& content);

    void line(std::string_view line);
    // The file has ended: the category is made from its tags, the soapbox loses its empty last lines.
    void finish();

private:
    // What a tag does with its value: fills a field of the header, or one of these.
    using Store = void (Cabrillo3Lines::*)(std::string_view value);
    struct TagRow;
    static const TagRow* rowOf(std::string_view tag);

    void ownCall(std::string_view value);
    void address(std::string_view value);
    void operators(std::string_view value);
    void soapbox(std::string_view value);
    void qso(std::string_view value);
    void leftOutQso(std::string_view value);
    void fixedLine(std::string_view value);
    bool category(std::string_view tag, std::string_view value);

    CabrilloContent& m_content;
    Cabrillo3QsoLine m_qsoLine;
    std::array<std::string, kCabrillo3CategoryLists.size()> m_category;
    int m_addressLines = 0;
};

} // namespace zelvik
