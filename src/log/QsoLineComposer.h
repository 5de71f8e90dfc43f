#pragma once

#include "ContestLog.h"
#include "Host.h"

#include <string>

namespace zelvik {

inline constexpr std::size_t kQsoLineLength = 80;

// The 80-column Cabrillo QSO line of an entry, with the sent exchange as given (already trimmed).
std::string composeQsoLine(const QsoEntry& entry, const std::string& exchangeSent);

// Appends the entry as a QSO line to the log and prepares the entry for the next contact.
void AddQso(ContestLog& log, Host& host);

} // namespace zelvik
