#include "LogListView.h"
#include "AllLines.h"
#include "ContestLog.h"
#include "LogLineStore.h"
#include "LogListModel.h"
#include "WindowTestMain.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zelvik;

namespace {
// Counts the times a widget is drawn.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

class LogListViewTest : public QObject {
    Q_OBJECT

    // The lines change as the operations change them: through the store, which tells the model.
    LogLineStore store() { return LogLineStore(log, model.get(), nullptr); }

    void append(int count) {
        for (int i = 0; i < count; ++i)
            store().append("QSO: 3500 CW 2024-07-13 1200 SP9XYZ 599 " + std::to_string(lines.size() + 1));
    }

    // The first lines alone, as a loaded log gives them.
    void keepFirst(std::size_t count) {
        const std::vector<std::string> all = allLines(lines);
        store().replaceAll({all.begin(), all.begin() + std::ptrdiff_t(std::min(count, all.size()))});
    }

    // A drawing may leave updates for later: all of them are done.
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // A part of the list as the screen shows it, and as it is drawn afresh.
    QImage shown(const QWidget* part) const {
        const QRect place(part->mapTo(view.get(), QPoint(0, 0)), part->size());
        return view->screen()
            ->grabWindow(view->winId())
            .copy(place)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static QImage fresh(QWidget* part) {
        return part->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // How many rows of the viewport, as it draws itself afresh, hold text: anything but the background
    // inside the row, off the edges where the focus frame goes.
    static int drawnRows(LogListView& list) {
        const QImage image = fresh(list.viewport());
        const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
        int rows = 0;
        for (int top = 0; top + list.rowHeight() <= image.height(); top += list.rowHeight()) {
            bool drawn = false;
            for (int y = top + 2; y < top + list.rowHeight() - 2 && !drawn; ++y)
                for (int x = 2; x < image.width() / 2 && !drawn; ++x)
                    drawn = image.pixel(x, y) != background;
            rows += drawn;
        }
        return rows;
    }

    bool selectedRowIsShown() const {
        const int row = view->currentRow();
        return row >= view->topRow() && row < view->topRow() + view->visibleRows();
    }

private slots:
    void init() {
        log = ContestLog();
        model = std::make_unique<LogListModel>(lines);
        view = std::make_unique<LogListView>();
        view->resize(300, 10 * view->rowHeight());
        view->setModel(model.get());
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QVERIFY(view->visibleRows() < 20);
    }
    void cleanup() {
        view.reset();
        model.reset();
    }

    // The program selects the last row after each QSO: the selection stays there as rows come and the last
    // row is scrolled into view.
    void appendingKeepsTheSelectionAndShowsTheLastRow() {
        append(3);
        QCOMPARE(view->currentRow(), -1);
        view->setCurrentRow(1);
        append(1);
        QCOMPARE(view->currentRow(), 1);
        for (int i = 0; i < 50; ++i) {
            append(1);
            view->setCurrentRow(int(lines.size()) - 1);
            QCOMPARE(view->currentRow(), int(lines.size()) - 1);
            QVERIFY(selectedRowIsShown());
        }
        QVERIFY(view->topRow() > 0);
        QCOMPARE(view->currentIndex().row(), int(lines.size()) - 1);
        QCOMPARE(view->currentIndex().data().toString(), QString::fromStdString(std::string(lines.back())));
        // A row that is not there selects none.
        view->setCurrentRow(int(lines.size()));
        QCOMPARE(view->currentRow(), -1);
        QVERIFY(!view->currentIndex().isValid());
    }

    void aResetClearsTheSelection() {
        append(30);
        view->setCurrentRow(29);
        keepFirst(5);
        QCOMPARE(view->currentRow(), -1);
        QCOMPARE(view->topRow(), 0);
        QCOMPARE(drawnRows(*view), 5);
        keepFirst(0);
        QCOMPARE(view->currentRow(), -1);
        QCOMPARE(drawnRows(*view), 0);
        // Fewer lines than were just appended, the selected one gone.
        append(3);
        view->setCurrentRow(2);
        keepFirst(1);
        QCOMPARE(view->currentRow(), -1);
        QCOMPARE(model->rowCount(), 1);
    }

    void keysMoveTheSelectionWithinTheList_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        for (int key :
             {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown})
            QTest::addRow("empty list, key %x", key) << 0 << -1 << key << -1;
        QTest::newRow("up from the first row") << 40 << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("up") << 40 << 7 << int(Qt::Key_Up) << 6;
        QTest::newRow("down from the last row") << 40 << 39 << int(Qt::Key_Down) << 39;
        QTest::newRow("down") << 40 << 7 << int(Qt::Key_Down) << 8;
        QTest::newRow("down with nothing selected") << 40 << -1 << int(Qt::Key_Down) << 0;
        QTest::newRow("home") << 40 << 20 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 40 << 3 << int(Qt::Key_End) << 39;
        QTest::newRow("page up near the top") << 40 << 2 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("page down near the end") << 40 << 37 << int(Qt::Key_PageDown) << 39;
        QTest::newRow("page down on one row") << 1 << 0 << int(Qt::Key_PageDown) << 0;
        QTest::newRow("end on one row") << 1 << -1 << int(Qt::Key_End) << 0;
    }
    void keysMoveTheSelectionWithinTheList() {
        QFETCH(int, rows);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        append(rows);
        view->setCurrentRow(start);
        QTest::keyClick(view.get(), Qt::Key(key));
        QCOMPARE(view->currentRow(), expected);
        if (expected >= 0)
            QVERIFY(selectedRowIsShown());
    }

    // A page key moves by the rows that can be seen.
    void pageKeysMoveByAPage() {
        append(60);
        view->setCurrentRow(10);
        QTest::keyClick(view.get(), Qt::Key_PageDown);
        QCOMPARE(view->currentRow(), 10 + view->visibleRows());
        QTest::keyClick(view.get(), Qt::Key_PageUp);
        QCOMPARE(view->currentRow(), 10);
        QVERIFY(selectedRowIsShown());
    }

    void aClickSelectsTheClickedRow() {
        append(40);
        view->setCurrentRow(30);
        const int top = view->topRow();
        QVERIFY(top > 0);
        const QPoint third(20, 2 * view->rowHeight() + view->rowHeight() / 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, third);
        QCOMPARE(view->currentRow(), top + 2);
        QCOMPARE(view->topRow(), top);
        // Below the last row nothing changes.
        keepFirst(2);
        view->setCurrentRow(1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(20, 5 * view->rowHeight() + view->rowHeight() / 2));
        QCOMPARE(view->currentRow(), 1);
    }

    // The bar follows the rows: it shows once they overflow the list, is drawn again as its handle
    // changes, and what shows is always what a fresh drawing gives.
    void theScrollBarFollowsTheRows() {
        QScrollBar* bar = view->verticalScrollBar();
        append(5);
        settle();
        QVERIFY(!bar->isVisible());
        append(4995);
        view->setCurrentRow(2500);
        settle();
        QVERIFY(bar->isVisible());
        PaintCounter counter;
        view->verticalScrollBar()->installEventFilter(&counter);
        append(1);
        settle();
        QCOMPARE(shown(bar), fresh(bar));

        // 400 more rows move the handle by a few pixels.
        for (int i = 0; i < 400; ++i) {
            append(1);
            settle();
        }
        QVERIFY(counter.paints > 0);
        QCOMPARE(shown(bar), fresh(bar));

        // In a short list every row taken out makes the handle larger.
        keepFirst(20);
        view->setCurrentRow(10);
        for (int row = 19; row >= 12; --row) {
            settle();
            counter.paints = 0;
            store().erase(row);
            settle();
            QVERIFY(counter.paints > 0);
            QCOMPARE(shown(bar), fresh(bar));
        }
        // Once every row fits, the bar goes.
        for (int row = 11; row >= 5; --row)
            store().erase(row);
        settle();
        QVERIFY(!bar->isVisible());
        append(20);
        settle();
        QVERIFY(bar->isVisible());
    }

    // A change draws again only the rows it touches; what the screen shows is always what a drawing of the
    // whole list gives, with and without the focus.
    void theScreenShowsTheListAsDrawnAfreshAfterEveryChange() {
        const auto line = [](const char* text) {
            return "QSO: 7000 CW 2024-07-13 1200 " + std::string(text);
        };
        const struct {
            const char* name;
            std::function<void()> change;
        } changes[] = {
            {"select a row further down", [&] { view->setCurrentRow(8); }},
            {"select a row further up", [&] { view->setCurrentRow(4); }},
            {"select the last row shown",
             [&] { view->setCurrentRow(view->topRow() + view->visibleRows() - 1); }},
            // The selected row leaves the sight, and the focus frame goes to the top row.
            {"insert below the top row", [&] { store().insert(view->topRow() + 1, line("pushes down")); }},
            // And comes back into sight, and the frame with it.
            {"remove below the top row", [&] { store().erase(view->topRow() + 1); }},
            {"insert above the selection", [&] { store().insert(3, line("inserted")); }},
            {"remove the selected row", [&] { store().erase(9); }},
            {"select the top row", [&] { view->setCurrentRow(view->topRow()); }},
            {"remove the top row", [&] { store().erase(view->topRow()); }},
            {"change a shown row", [&] { store().exchange(5, line("changed")); }},
            {"select the last row", [&] { view->setCurrentRow(int(lines.size()) - 1); }},
            {"remove the last row", [&] { store().erase(int(lines.size()) - 1); }},
            {"append a row", [&] { append(1); }},
            {"insert at the top", [&] { store().insert(0, line("first")); }},
            {"select no row", [&] { view->setCurrentRow(-1); }},
        };
        for (const bool focus : {false, true}) {
            keepFirst(0);
            append(40);
            view->setCurrentRow(2);
            if (focus) {
                QApplication::setActiveWindow(view.get());
                view->setFocus();
            } else {
                view->clearFocus();
            }
            settle();
            QCOMPARE(view->hasFocus(), focus);
            for (const auto& c : changes) {
                c.change();
                settle();
                QVERIFY2(shown(view->viewport()) == fresh(view->viewport()), c.name);
            }
        }
    }

    // Rows with text are drawn for the lines there are and no more; a list without a model draws none.
    void paintsAnEmptyAndAFullList() {
        QCOMPARE(drawnRows(*view), 0);
        append(500);
        view->setCurrentRow(499);
        QCOMPARE(drawnRows(*view), view->visibleRows());
        LogListView bare;
        bare.resize(300, 5 * bare.rowHeight());
        QCOMPARE(drawnRows(bare), 0);
    }

private:
    ContestLog log;
    const LogLineList& lines = log.LogLines;
    std::unique_ptr<LogListModel> model;
    std::unique_ptr<LogListView> view;
};

ZELVIK_WINDOW_TEST(LogListViewTest)
#include "LogListViewTest.moc"
