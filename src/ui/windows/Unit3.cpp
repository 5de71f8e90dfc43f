/*
 * Builds the ADIF export window and ties its two text fields and its check box to the options in
 * m_context.adif. Input goes into the options, showLog displays them, and the save button hands
 * them with the log to WriteAdif. The window's position is set by placeOver, once, and leaving it
 * leads back to the main window.
 */
#include "Unit3.h"

#include "AdifExport.h"
#include "AdifOptions.h"
#include "FieldBinding.h"
#include "FormBuilder.h"
#include "KeyTranslation.h"
#include "WindowHost.h"
#include "WindowPlacement.h"
#include "WindowTexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace zelvik {

TForm3::TForm3(FormContext context) : m_context(context) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(uitext::kAdifTitle);
    resize(511, 110);
    createControls();
    bindControls();
    FormCreate();
}

void TForm3::createControls() {
    placeLabel(this, "Label1", 16, 8, uitext::kAdifComment);
    Edit1 = placeControl<QLineEdit>(this, "Edit1", 16, 24, 329, 21);
    placeLabel(this, "Label2", 368, 8, uitext::kAdifOperator);
    Edit2 = placeControl<QLineEdit>(this, "Edit2", 368, 24, 121, 21);
    CheckBox1 = placeControl<QCheckBox>(this, "CheckBox1", 16, 64, 153, 17, uitext::kAdifFrequency);
    Button1 = placeControl<QPushButton>(this, "Button1", 224, 64, 123, 25, uitext::kAdifSave);
    Button2 = placeControl<QPushButton>(this, "Button2", 368, 64, 121, 25, uitext::kBack);
    // The check box comes first in the Tab order although it stands below the two fields.
    QWidget::setTabOrder(CheckBox1, Edit1);
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, Button1);
    QWidget::setTabOrder(Button1, Button2);
}

void TForm3::bindControls() {
    // The check box's lambda keeps this reference, so the options must outlive the window.
    AdifOptions& options = m_context.adif;
    m_fields = {{Edit1, &AdifOptions::Comment}, {Edit2, &AdifOptions::Operator}};
    bindFields(this, m_fields, options, [this] { m_context.host.beep(); });
    for (const FieldBinding<AdifOptions>& binding : m_fields)
        binding.field->installEventFilter(this);
    // clicked stays silent when showLog calls setChecked, so displaying the options does not write
    // them back.
    connect(CheckBox1, &QCheckBox::clicked, this,
            [&options](bool checked) { options.AddFrequency = checked; });
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
}

void TForm3::showLog() {
    showFields(m_fields, m_context.adif);
    CheckBox1->setChecked(m_context.adif.AddFrequency);
}

void TForm3::placeOver(const QWidget& mainWindow) {
    // Only the first call places the window; later it stays where the operator has moved it.
    if (m_placed)
        return;
    m_placed = true;
    const QRect main = mainWindow.frameGeometry();
    // A window not yet shown has no frame to measure, so the main window is passed along for
    // comparison.
    const QSize size = frameSizeLike(*this, mainWindow);
    // Centres the window over the main one. With a main frame 645 wide at 230 and a frame of 511
    // here, the left edge is 230 + 134 / 2 = 297. The lower bound of 0 keeps the title bar from
    // going off the top or left of the screen.
    move(std::max(0, main.left() + (main.width() - size.width()) / 2),
         std::max(0, main.top() + (main.height() - size.height()) / 2));
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isMenuKey(static_cast<const QKeyEvent&>(*event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TForm3::closeEvent(QCloseEvent* event) {
    // When the run ends, every window closes: nothing is to be shown again.
    if (!m_context.host.ending())
        FormCloseQuery();
    event->accept();
}

void TForm3::FormCreate() {}

void TForm3::FormCloseQuery() {
    m_context.host.handle([this] { m_context.host.showWindow(Window::Main); });
}

void TForm3::Button1Click() {
    m_context.host.handle([this] { WriteAdif(m_context.log, m_context.adif, m_context.host); });
}

void TForm3::Button2Click() {
    m_context.host.handle([this] {
        // The main window is shown before this one goes, so the program does not vanish from the
        // screen in between.
        m_context.host.showWindow(Window::Main);
        m_context.host.hideWindow(Window::AdifExport);
    });
}

} // namespace zelvik
