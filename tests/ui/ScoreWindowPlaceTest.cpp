#include "LogListView.h"
#include "ProgramSettings.h"
#include "ScorePanel.h"
#include "ScoreWindow.h"
#include "SmallCountryFile.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

using namespace zelvik;

// The score window opened on the real screens of the offscreen platform (screens.json): a screen of
// 1024 x 768, where it fits beside the main window nowhere, and one of 1280 x 1024, where it fits below.
class ScoreWindowPlaceTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;

    ScorePanel& panel() const {
        return *program->Form1->findChild<ScorePanel*>(QStringLiteral("ScorePanel"));
    }

    static QScreen* screenNamed(const QString& name) {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == name)
                return screen;
        return nullptr;
    }

    // The main window where it opens on a screen of its own: at 230, 133 from the screen's corner.
    void startOn(const QString& screenName) {
        QScreen* screen = screenNamed(screenName);
        QVERIFY2(screen, qPrintable(QStringLiteral("no screen %1 (screens.json)").arg(screenName)));
        QVERIFY(test::startProgram(dialogs, program));
        program->Form1->move(screen->geometry().topLeft() + QPoint(230, 133));
        QTRY_COMPARE(program->Form1->screen(), screen);
    }

    // Every control of the entry form, in screen coordinates: all above the list.
    QList<QRect> entryForm() const {
        QList<QRect> controls;
        TForm1& f = *program->Form1;
        for (QWidget* child : f.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && child->isVisible() && child->geometry().bottom() < f.ListBox1->y())
                controls.push_back(QRect(f.mapToGlobal(child->pos()), child->size()));
        return controls;
    }

    static QString shown(const QRect& rect) {
        return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }

    ScoreWindow* openScoreWindow() {
        QTest::keyClick(program->Form1, Qt::Key_W, Qt::AltModifier);
        ScoreWindow* window = panel().window();
        return window->isVisible() ? window : nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        setUpApplication();
        test::writeFile(folder.filePath(QStringLiteral("cty.dat")), kSmallCountryFile);
        ScorePanel::countryFiles = [this] {
            return CountryFileSource(folder.filePath(QStringLiteral("own")),
                                     {folder.filePath(QStringLiteral("cty.dat"))});
        };
    }
    void init() { QFile::remove(ProgramSettings().fileName()); }
    void cleanup() { test::stopProgram(dialogs, program); }

    // Wherever it opens, the score window leaves every control of the entry form in sight: the reports,
    // the sent exchange and "Dodaj do pliku" included.
    void theEntryFormStaysInSight_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("scoreShown");
        for (const char* screen : {"1024x768", "1280x1024"}) {
            QTest::addRow("%s", screen) << QString::fromLatin1(screen) << false;
            QTest::addRow("%s, the score shown", screen) << QString::fromLatin1(screen) << true;
        }
    }
    void theEntryFormStaysInSight() {
        QFETCH(QString, screen);
        QFETCH(bool, scoreShown);
        ProgramSettings().change([&](ProgramOptions& options) { options.scoreShown = scoreShown; });
        startOn(screen);
        ScoreWindow* window = openScoreWindow();
        QVERIFY(window);
        const QRect frame = window->frameGeometry();
        QVERIFY2(window->screen()->availableGeometry().contains(frame), qPrintable(shown(frame)));
        const QList<QRect> controls = entryForm();
        QVERIFY(controls.size() > 15);
        for (const QRect& control : controls)
            QVERIFY2(!frame.intersects(control),
                     qPrintable(shown(frame) + QStringLiteral(" covers ") + shown(control)));
    }

    // Below the main window, the score window moves down with the main window's bottom when the score's
    // line makes the main window taller, and up again when it goes.
    void belowTheMainWindowItFollowsItsBottom() {
        startOn(QStringLiteral("1280x1024"));
        ScoreWindow* window = openScoreWindow();
        QVERIFY(window);
        const int gap = window->frameGeometry().top() - program->Form1->frameGeometry().bottom();
        QVERIFY2(gap > 0, qPrintable(shown(window->frameGeometry())));
        for (const bool scoreShown : {true, false}) {
            QTest::mouseClick(window->CheckScoreShown, Qt::LeftButton, {},
                              QPoint(6, window->CheckScoreShown->height() / 2));
            QCOMPARE(window->CheckScoreShown->isChecked(), scoreShown);
            QCOMPARE(program->Form1->height(), scoreShown ? 457 : 437);
            QTRY_COMPARE(window->frameGeometry().top() - program->Form1->frameGeometry().bottom(), gap);
        }
    }
};

ZELVIK_WINDOW_TEST(ScoreWindowPlaceTest)
#include "ScoreWindowPlaceTest.moc"
