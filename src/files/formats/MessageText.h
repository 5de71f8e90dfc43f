#pragma once

#include <QString>

#include <ostream>
#include <string>

namespace zelvik {

// A path as the program's messages name it: with the platform's separators, in Windows-1250 like the texts
// around it.
std::string shownPath(const QString& path);

// A message of the command-line modes on its own line, in the local 8-bit encoding of the console.
void putMessageLine(std::ostream& stream, const std::string& text);

} // namespace zelvik
