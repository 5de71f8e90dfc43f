#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace zelvik {

class RefusingSpinBox;

// The score per band in a small window beside the main window, with the score's options: whether the main
// window shows it, the own ITU zone set by hand, and which country file places the calls.
class ScoreWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScoreWindow(QWidget* mainWindow);

    // The table and the line above it (Windows-1250), and where the country file came from.
    void showScore(const std::string& line, const std::string& table, const QString& countryFile);
    // A shared log's QSOs per operator and band under the rest (Windows-1250); the window grows by it, and
    // is as without it when the table is empty.
    void showOperators(const std::string& table);
    void showOptions(bool scoreShown, int ownItuZone);
    // Shown and raised; the first time beside the main window, where it hides none of keepClear (the entry
    // form, in screen coordinates), and from then on where the operator put it.
    void open(const QRect& keepClear);
    // Lying below the main window, whose frame was mainBefore, it keeps its distance to the main window's
    // bottom when that moves.
    void followMainWindow(const QRect& mainBefore);

    QLabel* LabelScore;
    QLabel* LabelTable;
    QLabel* LabelCountryFile;
    QLabel* LabelOperators;
    QCheckBox* CheckScoreShown;
    RefusingSpinBox* SpinOwnZone;

signals:
    void scoreShownChanged(bool shown);
    void ownItuZoneChanged(int zone);
    // A typed zone that is none: the text as typed; the zone before it stays.
    void ownItuZoneRefused(const QString& typed);

private:
    // Between the main window's frame and this one's.
    static constexpr int kGap = 8;
    // Where the operators' table starts: the window's height without it.
    static constexpr int kOperatorsTop = 330;

    void placeBesideMainWindow(const QRect& keepClear);

    bool m_placed = false;
};

} // namespace zelvik
