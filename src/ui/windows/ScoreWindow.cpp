/*
 * Shows the score texts handed to it and reports the operator's changes to the two options through
 * signals. Its controls have fixed places and no layout, so showScore() and showOperators() resize
 * label and window themselves to fit a table. open() places the window once, and
 * followMainWindow() moves it only after that. The score line and both tables arrive in
 * Windows-1250 and are converted here.
 */
#include "ScoreWindow.h"

#include "FormBuilder.h"
#include "ItuZones.h"
#include "RefusingSpinBox.h"
#include "WindowPlacement.h"
#include "WindowTexts.h"
#include "Windows1250.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace zelvik {

ScoreWindow::ScoreWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool) {
    setObjectName(QStringLiteral("ScoreWindow"));
    setWindowTitle(uitext::kScoreWindow);
    // The height equals kOperatorsTop, which showOperators() returns to for an empty table; the
    // two must change together.
    resize(480, 330);
    LabelScore = placeControl<QLabel>(this, "LabelScore", 12, 8, 456, 17);
    LabelTable = placeControl<QLabel>(this, "LabelTable", 12, 30, 456, 150);
    LabelTable->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LabelTable->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelTable->setTextInteractionFlags(Qt::TextSelectableByMouse);
    CheckScoreShown = placeControl<QCheckBox>(this, "CheckScoreShown", 12, 190, 456, 17, uitext::kScoreShown);
    placeLabel(this, "LabelOwnZone", 12, 218, uitext::kOwnItuZone);
    SpinOwnZone = placeControl<RefusingSpinBox>(this, "SpinOwnZone", 140, 214, 120, 21);
    SpinOwnZone->setRange(0, kLastItuZone); // 0: none, the country file's zone
    // Qt shows this text in place of the lowest value, so 0 must stay the lower end of the range.
    SpinOwnZone->setSpecialValueText(uitext::kOwnItuZoneFromFile);
    SpinOwnZone->setToolTip(uitext::kOwnItuZoneTip);
    LabelCountryFile = placeControl<QLabel>(this, "LabelCountryFile", 12, 250, 456, 70);
    LabelCountryFile->setWordWrap(true);
    LabelOperators = placeControl<QLabel>(this, "LabelOperators", 12, kOperatorsTop, 456, 0);
    LabelOperators->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LabelOperators->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelOperators->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelOperators->hide();
    LabelCountryFile->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // clicked comes from the operator's action and not from setChecked().
    connect(CheckScoreShown, &QCheckBox::clicked, this, &ScoreWindow::scoreShownChanged);
    connect(SpinOwnZone, &QSpinBox::valueChanged, this, &ScoreWindow::ownItuZoneChanged);
    connect(SpinOwnZone, &RefusingSpinBox::refused, this, &ScoreWindow::ownItuZoneRefused);
}

void ScoreWindow::open(const QRect& keepClear) {
    // m_placed turns true at the first call, so later calls leave the position alone.
    if (!std::exchange(m_placed, true))
        placeBesideMainWindow(keepClear);
    show();
    raise();
}

// Beside the main window, where it hides none of it, on the main window's screen.
void ScoreWindow::placeBesideMainWindow(const QRect& keepClear) {
    const QWidget* mainWindow = parentWidget();
    if (!mainWindow)
        return;
    // Before its first show the window has no frame known to Qt, so its frame size is worked out
    // with the main window's help.
    move(placeBeside(mainWindow->frameGeometry(), keepClear, frameSizeLike(*this, *mainWindow),
                     mainWindow->screen()->availableGeometry(), kGap));
}

void ScoreWindow::followMainWindow(const QRect& mainBefore) {
    const QWidget* mainWindow = parentWidget();
    const QRect frame = frameGeometry();
    // Below means wholly under the old bottom edge and sharing some width with it; a window at the
    // side stays put.
    const bool below = frame.top() > mainBefore.bottom() && frame.left() <= mainBefore.right() &&
                       frame.right() >= mainBefore.left();
    if (!mainWindow || !m_placed || !below)
        return;
    // The main window must already have its new frame: an old bottom of 700 and a new one of 760
    // give a shift of 60 down.
    const int by = mainWindow->frameGeometry().bottom() - mainBefore.bottom();
    move(onScreen(pos() + QPoint(0, by), frame.size(), mainWindow->screen()->availableGeometry()));
}

void ScoreWindow::showScore(const std::string& line, const std::string& table, const QString& countryFile) {
    LabelScore->setText(fromWindows1250(line));
    LabelTable->setText(fromWindows1250(table));
    // Its columns widen with their numbers: the window widens with them and cuts none off.
    const int tableWidth = LabelTable->sizeHint().width();
    // A table 500 wide makes the label 500 and the window 2 * 12 + 500 = 524, the left margin
    // repeated at the right.
    if (tableWidth > LabelTable->width()) {
        LabelTable->resize(tableWidth, LabelTable->height());
        resize(2 * LabelTable->x() + tableWidth, height());
    }
    LabelCountryFile->setText(countryFile);
}

void ScoreWindow::showOperators(const std::string& table) {
    LabelOperators->setText(fromWindows1250(table));
    LabelOperators->setVisible(!table.empty());
    const QSize size = table.empty() ? QSize(LabelOperators->width(), 0) : LabelOperators->sizeHint();
    LabelOperators->resize(std::max(size.width(), LabelOperators->width()), size.height());
    // A table 60 high gives a window height of 330 + 60 + 8 = 398, an empty one 330.
    const int bottom = table.empty() ? kOperatorsTop : kOperatorsTop + size.height() + 8;
    resize(std::max(width(), 2 * LabelOperators->x() + size.width()), bottom);
}

void ScoreWindow::showOptions(bool scoreShown, int ownItuZone) {
    // Without the blockers setValue() would emit ownItuZoneChanged, as if the operator had set the
    // zone.
    const QSignalBlocker checkQuiet(CheckScoreShown);
    const QSignalBlocker spinQuiet(SpinOwnZone);
    CheckScoreShown->setChecked(scoreShown);
    SpinOwnZone->setValue(ownItuZone);
}

} // namespace zelvik
