#include "WindowPlacement.h"
#include "WindowTestMain.h"

#include <QTest>

using namespace zelvik;

// A screen of 1280 x 1024 and a window of 480 x 330 beside a main window of 645 x 437, 8 pixels apart; the
// main window's entry form is its top 176 pixels.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void besideTheMainWindowWhereTheScreenHasRoom_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("main");
        QTest::addColumn<QPoint>("expected");
        const QRect wide(0, 0, 1920, 1080);
        const QRect square(0, 0, 1280, 1024);
        QTest::newRow("right") << wide << QPoint(230, 133) << QPoint(883, 133);
        QTest::newRow("left, no room to the right") << wide << QPoint(1200, 100) << QPoint(712, 100);
        QTest::newRow("below, no room on either side") << square << QPoint(230, 133) << QPoint(230, 578);
        QTest::newRow("above, none below") << square << QPoint(230, 587) << QPoint(230, 249);
        QTest::newRow("right, to the screen's last pixel") << wide << QPoint(787, 133) << QPoint(1440, 133);
        QTest::newRow("below, to the screen's last pixel") << square << QPoint(230, 249) << QPoint(230, 694);
        QTest::newRow("right, raised to end on the screen") << wide << QPoint(100, 900) << QPoint(753, 750);
        // Where no side has room, the window hides the list and buttons rather than the entry form.
        QTest::newRow("below over the list, no room anywhere")
            << QRect(0, 0, 1024, 768) << QPoint(230, 133) << QPoint(230, 438);
        QTest::newRow("below over the list, to the entry form's last pixel")
            << QRect(0, 0, 1024, 768) << QPoint(230, 262) << QPoint(230, 438);
        QTest::newRow("against the right edge, one pixel over the entry form below")
            << QRect(0, 0, 1024, 768) << QPoint(230, 263) << QPoint(544, 263);
        QTest::newRow("a second screen, below over the list")
            << QRect(1280, 0, 1024, 768) << QPoint(1400, 100) << QPoint(1400, 438);
        QTest::newRow("against the right edge, no room even beside the entry form")
            << QRect(0, 0, 800, 400) << QPoint(230, 0) << QPoint(320, 0);
        QTest::newRow("a second screen, right")
            << QRect(1280, 0, 1920, 1080) << QPoint(1510, 133) << QPoint(2163, 133);
    }
    void besideTheMainWindowWhereTheScreenHasRoom() {
        QFETCH(QRect, screen);
        QFETCH(QPoint, main);
        QFETCH(QPoint, expected);
        const QRect mainFrame(main, QSize(645, 437));
        const QRect entryForm(main, QSize(645, 176));
        const QPoint at = placeBeside(mainFrame, entryForm, QSize(480, 330), screen, 8);
        QCOMPARE(at, expected);
        QVERIFY(screen.contains(QRect(at, QSize(480, 330))));
    }

    // A window larger than the screen shows its top left corner, where its title bar is.
    void largerThanTheScreenShowsItsCorner() {
        const QRect screen(0, 0, 400, 300);
        QCOMPARE(placeBeside(QRect(50, 50, 200, 100), QRect(50, 50, 200, 40), QSize(480, 330), screen, 8),
                 QPoint(0, 0));
    }
};

ZELVIK_WINDOW_TEST(WindowPlacementTest)
#include "WindowPlacementTest.moc"
