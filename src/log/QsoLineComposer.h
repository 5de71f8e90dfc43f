#pragma once

#include "ContestLog.h"
#include "Host.h"
#include "QsoFields.h"
#include "QsoLineLayout.h"

#include <string>

namespace zelvik {

// The 80-column Cabrillo QSO line of a QSO's fields and the own call, with the sent exchange as given
// (already trimmed). Adding a QSO and correcting a line both make their lines here.
std::string composeQsoLine(const QsoFields& fields, const std::string& ownCall);
// The line of an entry, with the sent exchange as given.
std::string composeQsoLine(const QsoEntry& entry, const std::string& exchangeSent);

// Appends the entry as a QSO line to the log and prepares the entry for the next contact.
void AddQso(ContestLog& log, Host& host);

} // namespace zelvik
