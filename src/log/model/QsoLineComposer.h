#pragma once

#include "ContestLog.h"
#include "Host.h"
#include "QsoFields.h"
#include "QsoLineLayout.h"

#include <array>
#include <string>
#include <string_view>

namespace zelvik {

// The texts of a line's fields, each as it stands in its columns (the time as hhmm, the received exchange
// without blanks), looked up by field.
class QsoLineTexts {
public:
    std::string_view& operator[](LineField field) { return m_texts[static_cast<std::size_t>(field)]; }
    std::string_view operator[](LineField field) const { return m_texts[static_cast<std::size_t>(field)]; }

private:
    std::array<std::string_view, kQsoLineFields.size()> m_texts{};
};

// Writes the 80-column line of these texts over what the line held, its columns from the layout's table, in
// capitals. The line's room stays for the next one, so a reader composing line after line allocates none.
void composeQsoLineInto(const QsoLineTexts& texts, std::string& line);

// The 80-column Cabrillo QSO line of a QSO's fields and the own call, with the sent exchange as given
// (already trimmed). Adding a QSO and correcting a line both make their lines here.
std::string composeQsoLine(const QsoFields& fields, const std::string& ownCall);
// The line of an entry, with the sent exchange as given.
std::string composeQsoLine(const QsoEntry& entry, const std::string& exchangeSent);

// Appends the entry as a QSO line to the log and prepares the entry for the next contact.
void AddQso(ContestLog& log, Host& host);

} // namespace zelvik
