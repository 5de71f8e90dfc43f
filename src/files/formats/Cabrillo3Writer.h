#pragma once

#include "Cabrillo3Categories.h"
#include "ContestLog.h"

#include <QIODevice>

#include <string>
#include <string_view>

namespace zelvik {

// The program and its version as the CREATED-BY line names them.
std::string createdBy();

// A QSO line of the log as Cabrillo 3.0 has it: "QSO:" and the fields in the columns of the format's
// template, each in its written form (Cabrillo3Fields.h), the frequency in kHz on HF (the band's or the
// radio's) and from 2 m up the band's MHz ("144"), whatever the radio's frequency, and the transmitter
// where the line has one. A line that is no QSO line comes back as it stands.
std::string cabrillo3QsoLine(std::string_view line);

// Writes the log as a Cabrillo 3.0 file: its tag lines with the given categories, the soapbox, the QSO
// lines and END-OF-LOG, every line ending in CR LF. Throws FileError when the device fails.
void writeCabrillo3(const ContestLog& log, const Cabrillo3Categories& categories, QIODevice& device);

} // namespace zelvik
