#pragma once

#include "CountryFileSource.h"
#include "FormContext.h"
#include "KeptScore.h"
#include "OwnZoneByHand.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace zelvik {

class ScoreWindow;
class TForm1;
class TForm2;

// The contest score in the windows. It keeps the score counted with the header's contest and own call, the
// country file and the own zone set by hand for that call; Alt+W opens the score window. While the operator
// has not turned the score on there (the default), the windows look as without it: no line, hint or button.
// Turned on, the main window grows by one line for the score under the list, the received exchange has its
// hint beside the call's mark, and the header window has its two buttons.
class ScorePanel : public QObject {
    Q_OBJECT
public:
    ScorePanel(FormContext context, TForm1& mainWindow, TForm2& headerWindow);
    // The host outlives the windows: it is told that the score no longer follows the lines.
    ~ScorePanel() override;

    // Where the country file comes from; tests set their own before the windows are made.
    static inline std::function<CountryFileSource()> countryFiles;
    // A shared log's QSOs per operator and band for the window (Windows-1250); none without it.
    std::function<std::string()> operatorTable;

    ScoreWindow* window() const { return m_window; }
    const ContestScore& score() const { return m_score.score(); }
    // The country file in use; nothing when none could be read.
    std::shared_ptr<const CountryFile> countryFile() const { return m_countries.file; }
    QLabel* LabelScore;
    QLabel* LabelScoreHint;
    QPushButton* ButtonInsertScore;
    QPushButton* ButtonCountryFile;

    void openWindow();
    void insertScore();
    void takeCountryFile();
    void setScoreShown(bool shown);
    void setOwnItuZone(int zone);
    void refuseOwnItuZone(const QString& typed);

private:
    // The header's contest and own call, the own zone set by hand and the country file in use.
    ScoreSetup setupWanted() const;
    // Counts the score anew when its contest, own call, own zone or country file has changed.
    void followSetup();
    // The own zone set by hand for the header's own call, settable once there is a call to set it for.
    void showOwnZone();
    void refresh();
    // The score line, the hint and, where asked, the window.
    void refreshScore(bool intoWindow);
    void refreshHint();
    void fillWindow(const std::string& line, const std::string& table);
    // The score line and the own zone as the options have them, once they differ from those in use.
    void followOptions();
    void placeScoreLine(bool shown);
    QRect entryFormArea() const;

    FormContext m_context;
    TForm1& m_main;
    CountryFileSource m_source;
    CountryFileSource::Loaded m_countries;
    ScoreWindow* m_window;
    bool m_shown = false;
    OwnZoneByHand m_ownItuZone;
    // The own call whose zone the window shows; none before the first.
    std::optional<std::string> m_zoneShownFor;
    // Last: counted at once with the setup wanted, which reads the members above.
    KeptScore m_score;
};

} // namespace zelvik
