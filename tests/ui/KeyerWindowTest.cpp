#include "BandModeTables.h"
#include "CwDaemonProcess.h"
#include "KeyerDialog.h"
#include "KeyerPanel.h"
#include "ProgramSettings.h"
#include "RadioPanel.h"
#include "RigTestSupport.h"
#include "Unit1.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace zelvik;

Q_DECLARE_METATYPE(zelvik::KeyerOptions)

namespace QTest {
template <> char* toString(const zelvik::KeyerOptions& o) {
    QString text = QStringLiteral("on %1, out %2, %3:%4, %5 WPM, cut %6, enter %7")
                       .arg(o.enabled)
                       .arg(static_cast<int>(o.output))
                       .arg(o.cwDaemon.host)
                       .arg(o.cwDaemon.port)
                       .arg(o.speed)
                       .arg(o.cutNumbers)
                       .arg(o.enterSends);
    for (const KeyerMessageOption& m : o.messages)
        text += QStringLiteral(" | %1 \"%2\" %3").arg(m.caption, m.text, m.voiceFile);
    return qstrdup(qPrintable(text));
}
} // namespace QTest

class KeyerWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<test::ScriptedDialogs> dialogs;
    std::unique_ptr<Program> program;

    KeyerPanel& panel() const { return *program->keyer; }

    static constexpr int kWait = 10'000;

    // The program with the keys on, through the daemon, the entry in CW with the own call and the sent
    // exchange of a zone-28 station.
    bool startKeyingTo(test::CwDaemonProcess& daemon, bool enterSends = false) {
        ProgramSettings().change([&](ProgramOptions& o) {
            o.keyer.enabled = true;
            o.keyer.cwDaemon = {QStringLiteral("127.0.0.1"), daemon.port()};
            o.keyer.enterSends = enterSends;
        });
        if (!test::startProgram(dialogs, program))
            return false;
        test::acceptHeader(*program, "SP9ZZZ");
        QsoEntry& e = program->log.Entry;
        e.ModeIndex = kModeCw;
        e.RstSent = "599";
        e.ExchangeSent = "28";
        program->host.showLog();
        program->Form1->Edit4->setFocus();
        return true;
    }
    QString status() const { return panel().LabelKeyer->toolTip(); }

private slots:
    void initTestCase() {
        setUpApplication();
        QVERIFY(folder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
    void init() { QFile::remove(ProgramSettings().fileName()); }
    void cleanup() { test::stopProgram(dialogs, program); }

    // What a hand-edited or damaged file holds for the keys gives a sound value.
    void keyerSettingsFromAFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<KeyerOptions>("expected");
        const auto with = [](const std::function<void(KeyerOptions&)>& change) {
            KeyerOptions options;
            change(options);
            return options;
        };
        QTest::newRow("none") << QByteArray() << KeyerOptions{};
        QTest::newRow("on, to the radio, fast")
            << QByteArray("[keyer]\nenabled=true\noutput=radio\nspeed=34\ncutNumbers=1\nenterSends=true\n")
            << with([](KeyerOptions& o) {
                   o.enabled = true;
                   o.output = KeyerOutput::Radio;
                   o.speed = 34;
                   o.cutNumbers = true;
                   o.enterSends = true;
               });
        QTest::newRow("output in capitals") << QByteArray("[keyer]\noutput=RADIO\n")
                                            << with([](KeyerOptions& o) { o.output = KeyerOutput::Radio; });
        QTest::newRow("unknown output") << QByteArray("[keyer]\noutput=winkeyer\n") << KeyerOptions{};
        QTest::newRow("speed below") << QByteArray("[keyer]\nspeed=3\n")
                                     << with([](KeyerOptions& o) { o.speed = kKeyerSlowest; });
        QTest::newRow("speed far above") << QByteArray("[keyer]\nspeed=99999999999\n") << KeyerOptions{};
        QTest::newRow("speed 60") << QByteArray("[keyer]\nspeed=60\n")
                                  << with([](KeyerOptions& o) { o.speed = kKeyerFastest; });
        QTest::newRow("speed not a number") << QByteArray("[keyer]\nspeed=fast\n") << KeyerOptions{};
        QTest::newRow("port 0") << QByteArray("[keyer]\nport=0\n") << KeyerOptions{};
        QTest::newRow("port past UDP") << QByteArray("[keyer]\nport=65536\n") << KeyerOptions{};
        QTest::newRow("port and host")
            << QByteArray("[keyer]\nport=7000\nhost=\" shack.local \"\n") << with([](KeyerOptions& o) {
                   o.cwDaemon.port = 7000;
                   o.cwDaemon.host = QStringLiteral("shack.local");
               });
        QTest::newRow("blank host") << QByteArray("[keyer]\nhost=\"  \"\n") << KeyerOptions{};
        QTest::newRow("flag neither on nor off") << QByteArray("[keyer]\nenabled=yes\n") << KeyerOptions{};
        QTest::newRow("a message and its recording")
            << QByteArray(
                   "[keyer]\nF3\\caption=TU\nF3\\text=TU {MYCALL} TEST\nF3\\voiceFile=/home/op/tu.wav\n")
            << with([](KeyerOptions& o) {
                   o.messages[2] = {QStringLiteral("TU"), QStringLiteral("TU {MYCALL} TEST"),
                                    QStringLiteral("/home/op/tu.wav")};
               });
        // Kept as written: the dialog says what is wrong with it and the key refuses to send it.
        QTest::newRow("a text Morse cannot carry")
            << QByteArray("[keyer]\nF7\\text=\"#\xc5\xbc\"\n")
            << with([](KeyerOptions& o) { o.messages[6].text = QStringLiteral("#ż"); });
        QTest::newRow("caption longer than its key")
            << QByteArray("[keyer]\nF2\\caption=WYMIANA-ZAWODOWA-40\n")
            << with([](KeyerOptions& o) { o.messages[1].caption = QStringLiteral("WYMIANA-ZAWO"); });
        QTest::newRow("binary") << QByteArray("\0\xff\xfe[keyer\x01=\n\n==\x80", 17) << KeyerOptions{};
    }
    void keyerSettingsFromAFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(KeyerOptions, expected);
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Zelvik")));
        test::writeFile(ProgramSettings().fileName(), bytes);
        QCOMPARE(ProgramSettings().load().keyer, expected);
    }

    void keyerSettingsComeBack() {
        KeyerOptions keyer;
        keyer.enabled = true;
        keyer.output = KeyerOutput::Radio;
        keyer.cwDaemon.host = QStringLiteral("192.168.1.20");
        keyer.cwDaemon.port = 6790;
        keyer.speed = 18;
        keyer.cutNumbers = true;
        keyer.enterSends = true;
        keyer.messages[7] = {QStringLiteral("NR?"), QStringLiteral("NR? NR?"), QStringLiteral("/tmp/nr.wav")};
        ProgramSettings().change([&keyer](ProgramOptions& o) { o.keyer = keyer; });
        QCOMPARE(ProgramSettings().load().keyer, keyer);
    }

    // Whatever the dialog can keep comes back from the file as it was: texts with the characters an INI file
    // gives a meaning to (= ; [ ] # " \\ and line ends), Polish and other letters, any port and speed in
    // range.
    void anyKeptSettingsComeBack() {
        std::mt19937 random(20261218);
        const QString characters = QStringLiteral("AZ09 {}=;[]#\"\\/,.?\n\r\tąęłńóśźżĄĘŁŃÓŚŹŻ中€");
        const auto text = [&](int longest) {
            QString t;
            const int length = std::uniform_int_distribution<int>(0, longest)(random);
            for (int i = 0; i < length; ++i)
                t += characters.at(std::uniform_int_distribution<int>(0, int(characters.size()) - 1)(random));
            return t;
        };
        for (int round = 0; round < 200; ++round) {
            KeyerOptions keyer;
            keyer.enabled = random() % 2;
            keyer.output = random() % 2 ? KeyerOutput::Radio : KeyerOutput::CwDaemon;
            QString host = text(20).trimmed();
            keyer.cwDaemon = {host.isEmpty() ? QStringLiteral("localhost") : host,
                              std::uniform_int_distribution<int>(1, 65535)(random)};
            keyer.speed = std::uniform_int_distribution<int>(kKeyerSlowest, kKeyerFastest)(random);
            keyer.cutNumbers = random() % 2;
            keyer.enterSends = random() % 2;
            for (KeyerMessageOption& m : keyer.messages)
                m = {text(12), text(100), text(60)};
            ProgramSettings().change([&keyer](ProgramOptions& o) { o.keyer = keyer; });
            QCOMPARE(ProgramSettings().load().keyer, keyer);
        }
    }

    // The dialog's fields as typed, and the first fault of a text with its key; OK keeps nothing then.
    void dialogGivesItsFieldsAndRefusesFaults_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("sound") << 1 << QStringLiteral("{CALL} 5NN {EXCH} {EXCH}") << QString();
        QTest::newRow("unknown macro") << 4 << QStringLiteral("{CALL} {ZONE}") << QStringLiteral("F4: ");
        QTest::newRow("Polish letter") << 6 << QStringLiteral("QSO BYŁO") << QStringLiteral("F6: ");
        QTest::newRow("hash") << 8 << QStringLiteral("NR #1") << QStringLiteral("F8: ");
        QTest::newRow("not in Windows-1250") << 2 << QStringLiteral("TU 73 \u4e2d") << QStringLiteral("F2: ");
    }
    void dialogGivesItsFieldsAndRefusesFaults() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        QStringList asked;
        KeyerDialog dialog(ProgramOptions{}, [&asked](QWidget*, const QString& current) {
            asked << current;
            return std::optional<QString>(QStringLiteral("/home/op/cq.wav"));
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.CheckBoxKeyer->click();
        dialog.RadioRigKeyer->click();
        dialog.SpinSpeed->setValue(30);
        QLineEdit* edit = dialog.Messages[static_cast<std::size_t>(key - 1)].text;
        // Put in as a paste would: QTest types Latin-1 only.
        edit->selectAll();
        edit->insert(text);
        dialog.Messages[0].chooseVoiceFile->click();
        QCOMPARE(asked, QStringList{QString()});
        dialog.ButtonOk->click();

        const KeyerOptions fields = dialog.fields().keyer;
        QVERIFY(fields.enabled);
        QCOMPARE(fields.output, KeyerOutput::Radio);
        QCOMPARE(fields.speed, 30);
        QCOMPARE(fields.messages[static_cast<std::size_t>(key - 1)].text, text);
        QCOMPARE(fields.messages[0].voiceFile, QStringLiteral("/home/op/cq.wav"));
        if (problem.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(dialog.LabelProblem->text().isEmpty());
        } else {
            QVERIFY(dialog.isVisible());
            QVERIFY2(dialog.LabelProblem->text().startsWith(problem),
                     qPrintable(dialog.LabelProblem->text()));
            QVERIFY(dialog.LabelProblem->text().size() > problem.size() + 3);
        }
    }

    // Without a host cwdaemon cannot be reached; the radio's keyer needs none.
    void dialogWantsAHostForCwDaemon() {
        KeyerDialog dialog(ProgramOptions{}, {});
        dialog.EditHost->clear();
        QVERIFY(!dialog.LabelProblem->text().isEmpty());
        dialog.RadioRigKeyer->click();
        QVERIFY(dialog.LabelProblem->text().isEmpty());
    }

    // While the keys are off, F1-F8, Escape and Alt+Page Up/Down have no role and the window keeps its
    // size and its Tab chain; only Alt+K, which opens the settings, is there.
    void keysOffLeaveTheWindowAsItWas() {
        QVERIFY(test::startProgram(dialogs, program));
        TForm1& form = *program->Form1;
        QCOMPARE(form.height(), 437);
        QVERIFY(!panel().LabelKeyer->isVisible());
        for (QPushButton* key : panel().MessageButtons)
            QVERIFY(!key->isVisible());
        const QList<QKeySequence> keyerKeys{Qt::Key_F1, Qt::Key_F8, Qt::Key_Escape,
                                            QKeySequence(Qt::ALT | Qt::Key_PageUp)};
        int found = 0;
        for (QShortcut* shortcut : form.findChildren<QShortcut*>()) {
            if (!keyerKeys.contains(shortcut->key()))
                continue;
            ++found;
            QVERIFY(!shortcut->isEnabled());
        }
        QCOMPARE(found, keyerKeys.size());
        form.Edit4->setFocus();
        QTest::keyClicks(form.Edit4, QStringLiteral("DL1ABC"));
        for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F8, Qt::Key_Escape})
            QTest::keyClick(form.Edit4, key);
        QCOMPARE(form.Edit4->text(), QStringLiteral("DL1ABC"));
        QCOMPARE(program->settings.options().keyer.speed, kDefaultWpm);
        QVERIFY(!panel().ButtonKeyer->isVisible());
        program->radio->ButtonRadio->setFocus();
        QTest::keyClick(program->radio->ButtonRadio, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Edit1);
    }

    // The settings button opens the real dialog; what it keeps turns the keys and the call field's aids on
    // at once, and goes to the file. The other options stay as they were.
    void theButtonOpensTheDialogAndTheKeysFollowIt() {
        ProgramSettings().change([](ProgramOptions& o) { o.liveUtcTime = true; });
        QVERIFY(test::startProgram(dialogs, program));
        dialogs->keyerAnswers.push_back([](const ProgramOptions& current) {
            KeyerDialog dialog(current, {});
            dialog.CheckBoxKeyer->click();
            dialog.CheckBoxCheckPartial->click();
            dialog.CheckBoxZoneFill->click();
            dialog.Messages[0].caption->setText(QStringLiteral("CQ"));
            return std::optional<ProgramOptions>(dialog.fields());
        });
        program->Form1->Edit4->setFocus();
        QTest::keyClick(program->Form1->Edit4, Qt::Key_K, Qt::AltModifier);
        QVERIFY(dialogs->keyerAnswers.empty());
        for (const ProgramOptions& o : {program->settings.options(), ProgramSettings().load()}) {
            QVERIFY(o.keyer.enabled);
            QVERIFY(o.checkPartial);
            QVERIFY(o.zoneFill);
            QVERIFY(o.liveUtcTime);
        }
        QCOMPARE(program->Form1->height(), 477);
        QVERIFY(panel().LabelKeyer->isVisible());
        QCOMPARE(panel().MessageButtons[0]->text(), QStringLiteral("F1 CQ"));
        QVERIFY(panel().LabelKeyer->text().startsWith(QStringLiteral("CW 26 WPM")));
        // The button beside the status line opens them again, and Tab reaches it after the radio's.
        QVERIFY(panel().ButtonKeyer->isVisible());
        program->radio->ButtonRadio->setFocus();
        QTest::keyClick(program->radio->ButtonRadio, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel().ButtonKeyer);
        dialogs->keyerAnswers.push_back([](const ProgramOptions&) { return std::nullopt; });
        QTest::keyClick(panel().ButtonKeyer, Qt::Key_Space);
        QVERIFY(dialogs->keyerAnswers.empty());
        QVERIFY(program->settings.options().keyer.enabled);
    }

    // F1-F8 send their messages with the entry's values, through the real cwdaemon; the status shows the
    // speed and what goes out.
    void messageKeysSendThroughCwDaemon() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        QVERIFY(startKeyingTo(daemon));
        TForm1& form = *program->Form1;
        QCOMPARE(form.height(), 477);
        QTest::keyClick(form.Edit4, Qt::Key_F1);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts(), QByteArrayList{"CQ TEST SP9ZZZ SP9ZZZ TEST"}, kWait);
        QCOMPARE(status(), QStringLiteral("CW 26 WPM   nadaję: CQ TEST SP9ZZZ SP9ZZZ TEST"));

        QTest::keyClicks(form.Edit4, QStringLiteral("dl1abc"));
        QTest::keyClick(form.Edit4, Qt::Key_F2);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts().size(), 2, kWait);
        QCOMPARE(daemon.keyedTexts().last(), QByteArray("DL1ABC 5NN 28"));
        // A key with the focus elsewhere in the window, and a key of the row pressed with the mouse.
        form.Edit6->setFocus();
        const QString received = form.Edit6->text();
        QTest::keyClick(form.Edit6, Qt::Key_F3);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts().size(), 3, kWait);
        QCOMPARE(daemon.keyedTexts().last(), QByteArray("TU SP9ZZZ"));
        QTest::mouseClick(panel().MessageButtons[7], Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts().size(), 4, kWait);
        QCOMPARE(daemon.keyedTexts().last(), QByteArray("AGN"));
        // The keys typed nothing into the fields.
        QCOMPARE(form.Edit4->text(), QStringLiteral("DL1ABC"));
        QCOMPARE(form.Edit6->text(), received);
    }

    // Escape stops the message at once and does nothing else; a held key sends once; the speed keys
    // change the speed by 2 within 10-50 and keep it for the next run.
    void escapeHeldKeysAndSpeed() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        QVERIFY(startKeyingTo(daemon));
        TForm1& form = *program->Form1;
        const std::string time = program->log.Entry.QsoTime;
        QTest::keyClicks(form.Edit4, QStringLiteral("DL1ABC"));
        QTest::keyClick(form.Edit4, Qt::Key_F1);
        for (int i = 0; i < 5; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(form.Edit4, &repeat);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.keyedTexts().isEmpty(), kWait);
        QTest::keyClick(form.Edit4, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.linesWith("requested aborting of message").isEmpty(), kWait);
        QCOMPARE(daemon.keyedTexts(), QByteArrayList{"CQ TEST SP9ZZZ SP9ZZZ TEST"});
        QTRY_COMPARE(status(), QStringLiteral("CW 26 WPM"));
        QCOMPARE(form.Edit4->text(), QStringLiteral("DL1ABC"));

        QTest::keyClick(form.Edit4, Qt::Key_PageUp, Qt::AltModifier);
        QTest::keyClick(form.Edit4, Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(status(), QStringLiteral("CW 30 WPM"));
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.linesWith("requested morse speed [wpm]: \"30\"").isEmpty(), kWait);
        QCOMPARE(ProgramSettings().load().keyer.speed, 30);
        // The time stayed: Page Up alone steps it, Alt+Page Up does not.
        QCOMPARE(program->log.Entry.QsoTime, time);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(form.Edit4, Qt::Key_PageDown, Qt::AltModifier);
        QCOMPARE(status(), QStringLiteral("CW 10 WPM"));
        QCOMPARE(program->settings.options().keyer.speed, kKeyerSlowest);
    }

    // Enter with "Enter wysyła komunikaty": no call sends CQ; a call sends the exchange and moves to the
    // received exchange (its "PZK" kept from the last QSO is not one received); Enter there logs the QSO and
    // thanks, and so does Enter in the call field once the exchange was typed.
    void enterSendsWhatTheQsoIsAt() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        QVERIFY(startKeyingTo(daemon, true));
        TForm1& form = *program->Form1;
        QTest::keyClick(form.Edit4, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts(), QByteArrayList{"CQ TEST SP9ZZZ SP9ZZZ TEST"}, kWait);
        QCOMPARE(QApplication::focusWidget(), form.Edit4);
        QTest::keyClicks(form.Edit4, QStringLiteral("OK2XYZ"));
        QTest::keyClick(form.Edit4, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts().size(), 2, kWait);
        QCOMPARE(daemon.keyedTexts().last(), QByteArray("OK2XYZ 5NN 28"));
        QCOMPARE(QApplication::focusWidget(), form.Edit6);
        test::retype(form.Edit6, QStringLiteral("28"));
        QTest::keyClick(form.Edit6, Qt::Key_Return);
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts().size(), 3, kWait);
        QCOMPARE(daemon.keyedTexts().last(), QByteArray("TU SP9ZZZ"));
        QCOMPARE(QApplication::focusWidget(), form.Edit4);

        // The next QSO: exchange typed, back to the call to mend it, Enter logs from there.
        QTest::keyClicks(form.Edit4, QStringLiteral("G4AA"));
        QTest::keyClick(form.Edit4, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts().size(), 4, kWait);
        QCOMPARE(daemon.keyedTexts().last(), QByteArray("G4AA 5NN 28"));
        test::retype(form.Edit6, QStringLiteral("27"));
        form.Edit4->setFocus();
        QTest::keyClick(form.Edit4, Qt::Key_A);
        QTest::keyClick(form.Edit4, Qt::Key_Return);
        QCOMPARE(program->log.LogLines.size(), std::size_t(2));
        QVERIFY(program->log.LogLines[1].find("G4AAA") != std::string::npos);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts().size(), 5, kWait);
        QCOMPARE(daemon.keyedTexts().last(), QByteArray("TU SP9ZZZ"));
    }

    // A QSO logged with the add button, a log started afresh and a zone filled in for the call leave no
    // exchange "received" behind: Enter in the call field then sends the exchange again instead of logging.
    // The thanks is filled in from the QSO just logged.
    void enterCountsOnlyAnExchangeTypedForTheQso() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        ProgramSettings().change([](ProgramOptions& o) {
            o.zoneFill = true;
            o.keyer.messages[2].text = QStringLiteral("{CALL} TU");
        });
        QVERIFY(startKeyingTo(daemon, true));
        TForm1& form = *program->Form1;
        QTest::keyClicks(form.Edit4, QStringLiteral("OK2XYZ"));
        form.Edit6->setFocus();
        test::retype(form.Edit6, QStringLiteral("28"));
        QTest::mouseClick(form.Button4, Qt::LeftButton);
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));

        form.Edit4->setFocus();
        QTest::keyClicks(form.Edit4, QStringLiteral("DL1ABC"));
        QTest::keyClick(form.Edit4, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts(), QByteArrayList{"DL1ABC 5NN 28"}, kWait);
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
        // The zone filled in on the way: a guess, not received.
        QCOMPARE(form.Edit6->text(), QStringLiteral("28"));
        form.Edit4->setFocus();
        QTest::keyClick(form.Edit4, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts().size(), 2, kWait);
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
        // Confirmed where it stands, in the exchange field: logged, and thanked with the call.
        QTest::keyClick(form.Edit6, Qt::Key_Return);
        QCOMPARE(program->log.LogLines.size(), std::size_t(2));
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts().size(), 3, kWait);
        QCOMPARE(daemon.keyedTexts().last(), QByteArray("DL1ABC TU"));
    }

    // Without the option Enter is as it was: no message, the call field moves on, the exchange logs.
    void enterWithoutTheOptionSendsNothing() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        QVERIFY(startKeyingTo(daemon, false));
        TForm1& form = *program->Form1;
        QTest::keyClicks(form.Edit4, QStringLiteral("OK2XYZ"));
        QTest::keyClick(form.Edit4, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.Edit6);
        test::retype(form.Edit6, QStringLiteral("28"));
        QTest::keyClick(form.Edit6, Qt::Key_Return);
        QCOMPARE(program->log.LogLines.size(), std::size_t(1));
        // A key after the Enters is the first request the daemon took.
        QTest::keyClick(form.Edit4, Qt::Key_F4);
        QTRY_COMPARE_WITH_TIMEOUT(daemon.keyedTexts(), QByteArrayList{"SP9ZZZ"}, kWait);
    }

    // A daemon that is not there, a text Morse cannot carry from a field, a key with no text, and phone
    // without a recording: each is said in the status, in red, and nothing hangs.
    void faultsAreSaidInTheStatus() {
        test::CwDaemonProcess daemon;
        QVERIFY(daemon.start());
        QVERIFY(startKeyingTo(daemon));
        daemon.stop();
        TForm1& form = *program->Form1;
        QTest::keyClick(form.Edit4, Qt::Key_F1);
        QTRY_VERIFY_WITH_TIMEOUT(status().contains(QStringLiteral("cwdaemon")), kWait);
        QCOMPARE(panel().LabelKeyer->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        program->settings.change([](ProgramOptions& o) { o.keyer.messages[5].text.clear(); });
        QTest::keyClick(form.Edit4, Qt::Key_F6);
        QCOMPARE(status(), QStringLiteral("CW 26 WPM   F6: brak komunikatu"));

        program->log.Entry.ModeIndex = kModeSsb;
        program->host.showLog();
        QTest::keyClick(form.Edit4, Qt::Key_F1);
        QCOMPARE(status(), QStringLiteral("CW 26 WPM   F1: brak nagrania dla tego klawisza"));
    }

    // In phone a key plays its recording with the radio's PTT: a recording that cannot play is named with
    // the reason, and the radio (rigctld, whose dummy takes PTT) is never keyed. These tests have no sound
    // server, so a sound WAV file is refused for want of an output; the voice keyer's own tests play it.
    void aRecordingThatCannotPlayNeverKeysTheRadio_data() {
        QTest::addColumn<QByteArray>("bytes"); // none: no file at all
        QTest::addColumn<QString>("reason");
        // Half a second of 16-bit mono at 8 kHz, a low steady level.
        QByteArray wav = QByteArray::fromHex("52494646a43e000057415645666d7420100000000100010040"
                                             "1f0000803e00000200100064617461803e0000");
        wav.append(QByteArray(16000, '\x10'));
        QTest::newRow("missing") << QByteArray()
                                 << QStringLiteral("cq.wav: nie ma takiego pliku ani folderu");
        QTest::newRow("empty") << QByteArray("", 0) << QStringLiteral("cq.wav: plik jest pusty");
        QTest::newRow("text") << QByteArray("CQ TEST\n") << QStringLiteral("cq.wav: to nie jest plik WAV");
        QTest::newRow("no sound output") << wav << QStringLiteral("brak wyjścia dźwięku");
    }
    void aRecordingThatCannotPlayNeverKeysTheRadio() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir files;
        test::Rigctld daemon({QStringLiteral("-P"), QStringLiteral("RIG")}, true);
        QVERIFY(daemon.start());
        const QString recording = files.filePath(QStringLiteral("cq.wav"));
        if (!bytes.isNull())
            test::writeFile(recording, bytes);
        ProgramSettings().change([&](ProgramOptions& o) {
            o.rig = daemon.settings();
            o.keyer.enabled = true;
            o.keyer.messages[0].voiceFile = recording;
        });
        QVERIFY(test::startProgram(dialogs, program));
        QTRY_VERIFY_WITH_TIMEOUT(program->radio->LabelRadio->text().startsWith(QStringLiteral("Radio: ")),
                                 kWait);
        // The dummy radio reads FM: phone.
        program->Form1->Edit4->setFocus();
        QTest::keyClick(program->Form1->Edit4, Qt::Key_F1);
        QTRY_VERIFY2_WITH_TIMEOUT(status().contains(reason), qPrintable(status()), kWait);
        QCOMPARE(panel().LabelKeyer->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // A request of the program's own after the key goes to the radio after whatever the key asked of it.
        program->radio->control().request({7'050'000, std::nullopt});
        QTRY_VERIFY_WITH_TIMEOUT(daemon.served().contains(QStringLiteral("set_freq")), kWait);
        QVERIFY(!daemon.served().contains(QStringLiteral("set_ptt")));
    }
};

ZELVIK_WINDOW_TEST(KeyerWindowTest)
#include "KeyerWindowTest.moc"
