#include "SharedLogDialog.h"
#include "LineBox.h"
#include "QtDialogs.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace zelvik;

namespace {
// Answers the modal box of the given kind that the code under test opens next, as soon as it shows; a box of
// another kind is closed unanswered, so that the test fails instead of waiting forever.
template <typename Box> void whenShown(std::function<void(Box&)> answer) {
    auto* poll = new QTimer;
    auto deadline = std::make_shared<QDeadlineTimer>(20'000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && !deadline->hasExpired())
            return;
        poll->deleteLater();
        poll->stop();
        if (auto* box = qobject_cast<Box*>(modal))
            answer(*box);
        else if (modal)
            modal->close();
    });
    poll->start(10);
}

// Options with the shared log on and every field filled, and other options that must pass through.
ProgramOptions filledIn() {
    ProgramOptions options;
    options.keyer.speed = 30;
    options.zoneFill = true;
    options.shared.enabled = true;
    options.shared.server = {QStringLiteral("db.sp9zzz.pl"), 5433,
                             QStringLiteral("iaru"),         QStringLiteral("sn0hq"),
                             QStringLiteral("20M-CW"),       QStringLiteral("require")};
    options.shared.operatorCall = QStringLiteral("SP9ABC");
    return options;
}
} // namespace

// The shared log's dialog, the operator box and the password box, through their real fields and the real
// program's dialogs.
class SharedLogDialogTest : public QObject {
    Q_OBJECT

    QtDialogs dialogs;

    static void show(QWidget& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

private slots:
    void initTestCase() { setUpApplication(); }

    // The options shown are the options given.
    void theDialogShowsTheOptions() {
        const ProgramOptions options = filledIn();
        SharedLogDialog dialog(options);
        QVERIFY(dialog.CheckBoxShared->isChecked());
        QCOMPARE(dialog.EditHost->text(), options.shared.server.host);
        QCOMPARE(dialog.SpinPort->value(), 5433);
        QCOMPARE(dialog.EditDatabase->text(), options.shared.server.database);
        QCOMPARE(dialog.EditUser->text(), options.shared.server.user);
        QCOMPARE(dialog.EditStation->text(), options.shared.server.station);
        QCOMPARE(dialog.ComboSslMode->currentData().toString(), QStringLiteral("require"));
        QCOMPARE(dialog.fields(), options);
    }

    // Typed values come out as options; the options the dialog does not show stay as they were.
    void typedValuesComeOut() {
        ProgramOptions options;
        options.keyer.speed = 30;
        options.shared.operatorCall = QStringLiteral("SP9ABC");
        SharedLogDialog dialog(options);
        show(dialog);
        dialog.CheckBoxShared->click();
        test::retype(dialog.EditHost, QStringLiteral(" 192.168.1.10 "));
        dialog.SpinPort->selectAll();
        QTest::keyClicks(dialog.SpinPort, QStringLiteral("6432"));
        test::retype(dialog.EditDatabase, QStringLiteral("iaru2031"));
        test::retype(dialog.EditUser, QStringLiteral("sn0hq"));
        test::retype(dialog.EditStation, QStringLiteral("15m-cw"));
        dialog.ComboSslMode->setCurrentIndex(dialog.ComboSslMode->findData(QStringLiteral("verify-ca")));
        dialog.ButtonOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        ProgramOptions expected = options;
        expected.shared.enabled = true;
        expected.shared.server = {QStringLiteral("192.168.1.10"), 6432,
                                  QStringLiteral("iaru2031"),     QStringLiteral("sn0hq"),
                                  QStringLiteral("15M-CW"),       QStringLiteral("verify-ca")};
        QCOMPARE(dialog.fields(), expected);
    }

    // The station's field takes what a station's name may hold, in capitals, up to its length.
    void theStationFieldTakesAName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("small letters") << QStringLiteral("20m-cw") << QStringLiteral("20M-CW");
        QTest::newRow("slash and underscore") << QStringLiteral("multi/2_b") << QStringLiteral("MULTI/2_B");
        QTest::newRow("blank and marks") << QStringLiteral("20m cw!.") << QStringLiteral("20MCW");
        QTest::newRow("Polish letter") << QStringLiteral("stacja-ł") << QStringLiteral("STACJA-");
        QTest::newRow("too long") << QStringLiteral("abcdefghijklmnop") << QStringLiteral("ABCDEFGHIJKL");
    }
    void theStationFieldTakesAName() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        SharedLogDialog dialog(ProgramOptions{});
        show(dialog);
        test::retype(dialog.EditStation, typed);
        QCOMPARE(dialog.fields().shared.server.station, name);
        // A paste is held to the same rule: one with a character the name cannot hold is refused whole.
        dialog.EditStation->clear();
        dialog.EditStation->insert(QStringLiteral("a b"));
        QCOMPARE(dialog.EditStation->text(), QString());
    }

    // With the log on, OK keeps nothing while the server, the database or the station is blank: the dialog
    // says which and puts the cursor there. Mended, OK keeps the fields.
    void aMissingFieldIsRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("message");
        QTest::newRow("host") << QStringLiteral("EditHost") << QString() << uitext::kSharedNoHost;
        QTest::newRow("host of blanks")
            << QStringLiteral("EditHost") << QStringLiteral("   ") << uitext::kSharedNoHost;
        QTest::newRow("database") << QStringLiteral("EditDatabase") << QString() << uitext::kSharedNoDatabase;
        QTest::newRow("database of blanks")
            << QStringLiteral("EditDatabase") << QStringLiteral(" ") << uitext::kSharedNoDatabase;
        QTest::newRow("station") << QStringLiteral("EditStation") << QString() << uitext::kSharedNoStation;
    }
    void aMissingFieldIsRefused() {
        QFETCH(QString, field);
        QFETCH(QString, blank);
        QFETCH(QString, message);
        SharedLogDialog dialog(filledIn());
        show(dialog);
        auto* edit = dialog.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        const QString before = edit->text();
        test::retype(edit, blank);
        dialog.ButtonCancel->setFocus();
        dialog.ButtonOk->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.LabelProblem->text(), message);
        QCOMPARE(QApplication::focusWidget(), edit);
        // Mending the field takes the message away; OK then keeps all.
        test::retype(edit, before);
        QCOMPARE(dialog.LabelProblem->text(), QString());
        dialog.ButtonOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.fields(), filledIn());
    }

    // The user is libpq's own when blank (the system's user); the log may be on without one.
    void aBlankUserIsAccepted() {
        SharedLogDialog dialog(filledIn());
        show(dialog);
        test::retype(dialog.EditUser, QString());
        dialog.ButtonOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.fields().shared.server.user, QString());
    }

    // Turned off, the fields may be empty: nothing is asked of them.
    void offWithEmptyFieldsIsAccepted() {
        SharedLogDialog dialog(filledIn());
        show(dialog);
        dialog.CheckBoxShared->click();
        for (QLineEdit* edit : {dialog.EditHost, dialog.EditDatabase, dialog.EditUser, dialog.EditStation})
            test::retype(edit, QString());
        dialog.ButtonOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.LabelProblem->text().isEmpty());
        const SharedLogOptions shared = dialog.fields().shared;
        QVERIFY(!shared.enabled);
        QCOMPARE(shared.server.host, QString());
        QCOMPARE(shared.server.database, QString());
        QCOMPARE(shared.server.station, QString());
    }

    // Turning the log off takes a refusal shown for its fields away.
    void turningOffTakesTheRefusalAway() {
        SharedLogDialog dialog(filledIn());
        show(dialog);
        test::retype(dialog.EditStation, QString());
        dialog.ButtonOk->click();
        QCOMPARE(dialog.LabelProblem->text(), uitext::kSharedNoStation);
        dialog.CheckBoxShared->click();
        QCOMPARE(dialog.LabelProblem->text(), QString());
    }

    // The list offers libpq's six modes, each with its description, and gives exactly the chosen one.
    void theTlsListGivesLibpqsSixModes() {
        const QStringList libpq{QStringLiteral("disable"),   QStringLiteral("allow"),
                                QStringLiteral("prefer"),    QStringLiteral("require"),
                                QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
        SharedLogDialog dialog(ProgramOptions{});
        QCOMPARE(dialog.ComboSslMode->count(), libpq.size());
        QCOMPARE(dialog.ComboSslMode->currentData().toString(), QStringLiteral("prefer"));
        for (int i = 0; i < libpq.size(); ++i) {
            dialog.ComboSslMode->setCurrentIndex(i);
            QCOMPARE(dialog.fields().shared.server.sslMode, libpq.at(i));
            QVERIFY(dialog.ComboSslMode->currentText().startsWith(libpq.at(i) + QStringLiteral(" – ")));
            QVERIFY(dialog.ComboSslMode->currentText().size() > libpq.at(i).size() + 10);
            // Each mode kept is shown again as kept.
            ProgramOptions options;
            options.shared.server.sslMode = libpq.at(i);
            QCOMPARE(SharedLogDialog(options).ComboSslMode->currentIndex(), i);
        }
    }

    // The program's dialog: OK gives the fields, Cancel nothing.
    void theProgramsDialogGivesTheFieldsOrNothing() {
        whenShown<SharedLogDialog>([](SharedLogDialog& dialog) {
            test::retype(dialog.EditStation, QStringLiteral("160m"));
            dialog.ButtonOk->click();
        });
        std::optional<ProgramOptions> kept = dialogs.sharedLogSettings(nullptr, filledIn());
        ProgramOptions expected = filledIn();
        expected.shared.server.station = QStringLiteral("160M");
        QCOMPARE(kept, std::optional<ProgramOptions>(expected));

        whenShown<SharedLogDialog>([](SharedLogDialog& dialog) {
            test::retype(dialog.EditStation, QStringLiteral("160m"));
            dialog.ButtonCancel->click();
        });
        QVERIFY(!dialogs.sharedLogSettings(nullptr, filledIn()));
    }

    // The operator box takes a call as the call field does; empty is no operator set; Cancel is nothing.
    void theOperatorBoxGivesACall_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("a call") << QString() << QStringLiteral("sp9abc") << true
                                << std::optional(QStringLiteral("SP9ABC"));
        QTest::newRow("a portable call") << QStringLiteral("SP9ABC") << QStringLiteral("sq9x/p") << true
                                         << std::optional(QStringLiteral("SQ9X/P"));
        QTest::newRow("blanks and marks swallowed")
            << QString() << QStringLiteral("sp9-a bc.") << true << std::optional(QStringLiteral("SP9ABC"));
        QTest::newRow("too long") << QString() << QStringLiteral("vp2e/sp9abcdefgh") << true
                                  << std::optional(QStringLiteral("VP2E/SP9ABCDEF"));
        QTest::newRow("emptied: no operator")
            << QStringLiteral("SP9ABC") << QString() << true << std::optional(QString());
        QTest::newRow("cancelled") << QStringLiteral("SP9ABC") << QStringLiteral("sq9x") << false
                                   << std::optional<QString>();
    }
    void theOperatorBoxGivesACall() {
        QFETCH(QString, current);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(std::optional<QString>, expected);
        QString shown;
        whenShown<LineBox>([&](LineBox& box) {
            shown = box.EditLine->text();
            test::retype(box.EditLine, typed);
            (ok ? box.ButtonOk : box.ButtonCancel)->click();
        });
        QCOMPARE(dialogs.operatorCall(nullptr, current), expected);
        QCOMPARE(shown, current);
    }

    // The password is typed unseen and given as typed; Cancel gives nothing.
    void thePasswordBoxGivesThePassword_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("a password") << QStringLiteral("Tajne haslo 7!") << true
                                    << std::optional(QStringLiteral("Tajne haslo 7!"));
        QTest::newRow("blanks around are its own")
            << QStringLiteral(" ab ") << true << std::optional(QStringLiteral(" ab "));
        QTest::newRow("cancelled") << QStringLiteral("Tajne") << false << std::optional<QString>();
    }
    void thePasswordBoxGivesThePassword() {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(std::optional<QString>, expected);
        QString prompt;
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        whenShown<LineBox>([&](LineBox& box) {
            prompt = box.LabelPrompt->text();
            echo = box.EditLine->echoMode();
            QTest::keyClicks(box.EditLine, typed);
            (ok ? box.ButtonOk : box.ButtonCancel)->click();
        });
        QCOMPARE(dialogs.sharedLogPassword(nullptr, QStringLiteral("20M-CW"), QStringLiteral("db.sp9zzz.pl")),
                 expected);
        QCOMPARE(echo, QLineEdit::Password);
        QVERIFY2(prompt.contains(QStringLiteral("20M-CW")) && prompt.contains(QStringLiteral("db.sp9zzz.pl")),
                 qPrintable(prompt));
    }
};

ZELVIK_WINDOW_TEST(SharedLogDialogTest)
#include "SharedLogDialogTest.moc"
