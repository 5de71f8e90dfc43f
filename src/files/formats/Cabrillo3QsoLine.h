#pragma once

#include "QsoLineComposer.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik {

// The QSO line of a Cabrillo 3.0 file stands in fields apart by blanks, one blank or many, rather than in
// fixed columns: frequency, mode, date, time, call sent, the sent exchange, call received, the received
// exchange, and a transmitter number (0 or 1) where the station had two. Its fields, given here without
// the "QSO:" tag, become the 80-column line that the entry form composes for the same QSO; nothing when
// they cannot be told apart or the log has no band for them.
//
// - The frequency is kHz (14025, 144300) or, below 1000, the MHz of a band from 50 MHz up (144). kHz on
//   a band of the log stand in the line as a radio's do; a band alone gives the band's own text.
// - CW, PH and FM are the entry's modes. RY and DG, which the entry has not, keep their letters in the
//   line's mode columns. Any other mode text is no QSO line.
// - Each exchange begins with its report. The sent and the received exchange have as many fields as
//   each other, so the count tells where the call received stands: with 2n + 1 fields after the call
//   sent, the sent exchange is the first n, the call the next one and the received exchange the last n.
//   One more field than that is the transmitter number when it is 0 or 1; it stands after the line's 80
//   columns. A sent exchange of more than one field keeps its blanks; the received one, as typed ones,
//   loses them.
// - Each field is read back from its written form (Cabrillo3Fields.h): "-" is empty, "_" a blank.
// - A date that is no day of the calendar as yyyy-mm-dd, a time that is no hhmm of a day, a call
//   received without a letter (a report or a number where the count put the call), or a call longer than
//   the line's columns for it make the line unreadable.
//
// A file's QSO lines are turned one after another by one object, which keeps its buffers from line to
// line: the reading of a large log allocates nothing per line.
class Cabrillo3QsoLine {
public:
    // The line of one QSO line's fields, as a view into this object's buffer, good until the next call.
    std::optional<std::string_view> lineOf(std::string_view fields);

private:
    bool takeExchanges(std::span<const std::string_view> rest, QsoLineTexts& texts);

    std::vector<std::string_view> m_fields;
    std::string m_ownCall;
    std::string m_rstSent;
    std::string m_exchangeSent;
    std::string m_workedCall;
    std::string m_rstReceived;
    std::string m_exchangeReceived;
    std::optional<char> m_transmitter;
    std::string m_line;
};

} // namespace zelvik
