#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zelvik {

// The lines of a text file's bytes: CR LF, CR and LF each end a line, a Ctrl-Z ends the file, and a last
// line without a line end still counts. A file ending in a line end gives no extra empty line; an empty
// file gives one empty line. Lines have no length limit and their bytes are taken as they are. The views
// point into the given bytes.
void forEachTextLine(std::string_view bytes, const std::function<void(std::string_view)>& line);

} // namespace zelvik
