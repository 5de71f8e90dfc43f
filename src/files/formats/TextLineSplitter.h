#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace zelvik {

// The lines of a text file's bytes: CR LF, CR and LF each end a line, a Ctrl-Z ends the file, and a last
// line without a line end still counts. A file ending in a line end gives no extra empty line; an empty
// file gives one empty line. Lines have no length limit and their bytes are taken as they are.
//
// The bytes come in pieces as they are read, so that a file need not be in memory whole. A line is given
// as a view into its piece, good for the call; only a line that runs from one piece into the next is put
// together in a buffer of the splitter's own.
class TextLineSplitter {
public:
    using LineTaker = std::function<void(std::string_view)>;

    explicit TextLineSplitter(LineTaker line) : m_line(std::move(line)) {}

    // False once a Ctrl-Z has ended the text: no later piece is looked at.
    bool take(std::string_view piece);
    // The text has ended: its last line, if it had no line end, or the one empty line of an empty text.
    void finish();

private:
    void give(std::string_view line);

    LineTaker m_line;
    // The start of a line whose end has not come yet.
    std::string m_partial;
    // The last piece ended with a CR: a LF that begins the next one belongs to it.
    bool m_afterCr = false;
    bool m_ended = false;
    bool m_anyLine = false;
};

// The lines of bytes that are all in memory, as views into them.
void forEachTextLine(std::string_view bytes, const TextLineSplitter::LineTaker& line);

} // namespace zelvik
