#include "SoapboxLines.h"

#include "Windows1250.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace zelvik {

namespace {
// The pieces of one paragraph when it is laid out at the given width.
void appendWrapped(std::vector<std::string>& lines, const QString& paragraph, const QFont& font,
                   const QTextOption& option, qreal width) {
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    bool any = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back(toWindows1250Lossy(paragraph.mid(line.textStart(), line.textLength())));
        any = true;
    }
    layout.endLayout();
    if (!any)
        lines.emplace_back();
}
} // namespace

std::vector<std::string> displayedLines(const QPlainTextEdit& field) {
    const QTextDocument* document = field.document();
    // The field's own size, not the viewport's: a hidden window has not laid its viewport out yet.
    const qreal width = field.contentsRect().width() - 2 * document->documentMargin();
    const QTextOption option = document->defaultTextOption();
    std::vector<std::string> lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const bool last = !block.next().isValid();
        if (last && block.text().isEmpty())
            break;
        appendWrapped(lines, block.text(), field.font(), option, width);
    }
    return lines;
}

} // namespace zelvik
