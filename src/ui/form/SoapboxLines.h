#pragma once

#include <string>
#include <vector>

class QPlainTextEdit;

namespace zelvik {

// The lines of the soapbox field as it shows them: a paragraph wider than the field gives its wrapped
// pieces, and an empty last line left by a final line break does not count.
std::vector<std::string> displayedLines(const QPlainTextEdit& field);

} // namespace zelvik
