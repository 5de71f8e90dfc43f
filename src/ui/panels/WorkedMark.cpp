#include "WorkedMark.h"

#include "ContestLog.h"
#include "FormBuilder.h"
#include "Unit1.h"
#include "WindowHost.h"
#include "Windows1250.h"
#include "WorkedBefore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zelvik {

namespace {
const QColor kDupeColour(255, 0, 0);
const QColor kWorkedColour(0, 0, 128);
} // namespace

WorkedMark::WorkedMark(FormContext context, TForm1& form)
    : QObject(&form), m_context(context), m_label(placeControl<QLabel>(&form, "Label12", 120, 155, 393, 17)) {
    setObjectName(QStringLiteral("WorkedMark"));
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    // The entry's own connections were made first, so the log already holds the change when this runs.
    connect(form.Edit4, &QLineEdit::textEdited, this, &WorkedMark::refresh);
    for (QComboBox* box : {form.ComboBox1, form.ComboBox2})
        connect(box, &QComboBox::activated, this, &WorkedMark::refresh);
    connect(&context.host, &WindowHost::logShown, this, &WorkedMark::refresh);
    refresh();
}

// A list of bands and modes longer than the mark's place ends in an ellipsis, the whole list in the tool
// tip.
void WorkedMark::refresh() {
    const WorkedBefore worked = workedBefore(m_context.log);
    const QString text = fromWindows1250(workedMarkText(worked));
    const QString shown = m_label->fontMetrics().elidedText(text, Qt::ElideRight, m_label->width());
    m_label->setToolTip(shown == text ? QString() : text);
    if (shown == m_label->text())
        return;
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, worked.dupe ? kDupeColour : kWorkedColour);
    m_label->setPalette(palette);
    m_label->setText(shown);
}

} // namespace zelvik
