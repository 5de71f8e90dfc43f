// Takes a picture of each window of the program, filled as during a contest, for the README.
#include "BandModeTables.h"
#include "HamlibRadio.h"
#include "KeyerDialog.h"
#include "KeyerPanel.h"
#include "LogLineStore.h"
#include "LogListModel.h"
#include "Program.h"
#include "ProgramSettings.h"
#include "QsoEditDialog.h"
#include "QsoFields.h"
#include "QsoLineComposer.h"
#include "RadioPanel.h"
#include "RigSettingsDialog.h"
#include "ScorePanel.h"
#include "ScoreWindow.h"
#include "SharedLogDialog.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include <string>
#include <vector>

namespace {
// A radio on 20 m in RTTY, a mode the mode list lacks.
class RttyRadio : public zelvik::Radio {
public:
    bool open(QString&) override { return true; }
    std::optional<zelvik::RadioReading> read(QString&) override {
        return zelvik::RadioReading{14'080'000, "RTTY"};
    }
    void close() override {}
};

// A radio in CW on 20 m whose own keyer takes every text.
class CwRadio : public zelvik::Radio {
public:
    bool open(QString&) override { return true; }
    std::optional<zelvik::RadioReading> read(QString&) override {
        return zelvik::RadioReading{14'025'000, "CW"};
    }
    bool key(const zelvik::RadioKeying&, QString&) override { return true; }
    void close() override {}
};

void save(QWidget* window, const QString& folder, const char* name) {
    window->show();
    QApplication::processEvents();
    window->grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zelvik::setUpApplication();
    zelvik::QtDialogs dialogs;
    zelvik::Program program(dialogs);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    zelvik::ContestLog& log = program.log;
    log.Header.OwnCall = "SP9ZZZ";
    log.Header.OperatorName = "Jan Kowalski";
    log.Header.AddressLine1 = "ul. Polna 1";
    log.Header.AddressLine2 = "00-001 Warszawa";
    log.Header.Email = "sp9zzz@example.org";
    log.Header.Operators = "SP9ZZZ";
    log.Header.Soapbox = {"73!"};
    log.Header.OwnCallLocked = true;
    log.Entry.EntryOwnCall = "SP9ZZZ";
    log.Entry.EntryOwnCallLocked = true;
    log.HeaderComplete = true;
    const char* calls[] = {"DL1ABC", "OK2XYZ", "G4AAA", "SP5QQQ", "HA3KKK", "YU1AB"};
    int minute = 0;
    // The list follows the lines; nothing of the pictures goes to a recovery copy.
    zelvik::LogLineStore lines(log, &program.host, nullptr);
    for (const char* call : calls) {
        log.Entry.QsoDate = "2024-07-13";
        log.Entry.QsoTime = "12:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute);
        log.Entry.BandIndex = 3;
        log.Entry.WorkedCall = call;
        log.Entry.ExchangeReceived = "28";
        lines.append(zelvik::composeQsoLine(log.Entry, log.Entry.ExchangeSent));
        minute += 3;
    }
    // A call typed again on the same band: the dupe mark shows beside the call field.
    log.Entry.WorkedCall = "OK2XYZ";
    log.Entry.ExchangeReceived = "PZK";
    program.host.showLog();
    save(program.Form1, folder, "main-window.png");
    // A logged QSO opened for correction from the list.
    zelvik::QsoEditDialog correction(zelvik::qsoFieldsOfLine(log.LogLines[2]), program.Form1);
    save(&correction, folder, "qso-correction.png");
    correction.hide();
    save(program.Form2, folder, "header-window.png");
    program.adif.Comment = "IARU-HF 2024";
    program.adif.Operator = "SP9ZZZ";
    program.host.showLog();
    save(program.Form3, folder, "adif-window.png");
    zelvik::RigSettingsDialog rig({true, 3073, QStringLiteral("/dev/ttyUSB0"), 19200},
                                  zelvik::makeHamlibRadio);
    rig.EditSearch->setText(QStringLiteral("icom"));
    save(&rig, folder, "rig-settings.png");
    rig.hide();

    // Rig control on, the radio in RTTY: the warning under the mode list and the radio's status. The
    // settings go to the folder the script gives for this run, never to the user's.
    program.Form1->hide();
    zelvik::ProgramSettings().change([](zelvik::ProgramOptions& options) { options.rig = {true, 1, {}, 0}; });
    zelvik::Program radioProgram(dialogs,
                                 [](const zelvik::RigSettings&) { return std::make_unique<RttyRadio>(); });
    // The rest of the log is copied; its lines come through the store, so that the list follows them.
    zelvik::ContestLog rest = log;
    zelvik::LogLineStore(rest).replaceAll({});
    radioProgram.log = std::move(rest);
    zelvik::LogLineStore(radioProgram.log, &radioProgram.host, nullptr)
        .replaceAll(std::vector<std::string>(log.LogLines.begin(), log.LogLines.end()));
    radioProgram.host.showLog();
    radioProgram.Form1->show();
    QDeadlineTimer deadline(5000);
    while (radioProgram.radio->LabelRadioWarning->text().isEmpty() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    save(radioProgram.Form1, folder, "main-window-radio.png");
    radioProgram.Form1->hide();

    // The score turned on: its line under the list, the hint beside the exchange and the score window.
    zelvik::ProgramSettings().change([](zelvik::ProgramOptions& options) {
        options.rig = {};
        options.scoreShown = true;
    });
    zelvik::Program scoreProgram(dialogs);
    zelvik::ContestLog scored = log;
    zelvik::LogLineStore(scored).replaceAll({});
    scoreProgram.log = std::move(scored);
    std::vector<std::string> scoredLines(log.LogLines.begin(), log.LogLines.end());
    const std::pair<const char*, const char*> more[] = {{"W1AW", "8"}, {"JA1XYZ", "45"}, {"DL0DARC", "DARC"}};
    for (const auto& [call, exchange] : more) {
        log.Entry.QsoTime = "12:" + std::to_string(minute);
        log.Entry.WorkedCall = call;
        log.Entry.ExchangeReceived = exchange;
        scoredLines.push_back(zelvik::composeQsoLine(log.Entry, log.Entry.ExchangeSent));
        minute += 3;
    }
    zelvik::LogLineStore(scoreProgram.log, &scoreProgram.host, nullptr).replaceAll(scoredLines);
    scoreProgram.log.Entry.WorkedCall = "VK2ABC";
    scoreProgram.log.Entry.ExchangeReceived = "59";
    scoreProgram.host.showLog();
    scoreProgram.Form1->show();
    auto* scorePanel = scoreProgram.Form1->findChild<zelvik::ScorePanel*>(QStringLiteral("ScorePanel"));
    save(scoreProgram.Form1, folder, "main-window-score.png");
    scorePanel->openWindow();
    save(scorePanel->window(), folder, "score-window.png");
    scorePanel->window()->hide();
    scoreProgram.Form1->hide();

    // Check partial on beside the score: the line of proposals under the call field, the dupe mark and the
    // score's hint under it.
    zelvik::ProgramSettings().change([](zelvik::ProgramOptions& options) { options.checkPartial = true; });
    zelvik::Program partialProgram(dialogs);
    zelvik::ContestLog partialLog = log;
    zelvik::LogLineStore(partialLog).replaceAll({});
    partialProgram.log = std::move(partialLog);
    zelvik::LogLineStore(partialProgram.log, &partialProgram.host, nullptr).replaceAll(scoredLines);
    partialProgram.log.Entry.WorkedCall = "DL1A";
    partialProgram.log.Entry.ExchangeReceived = "";
    partialProgram.host.showLog();
    save(partialProgram.Form1, folder, "main-window-partial.png");
    partialProgram.Form1->hide();

    // The message keys on, in CW through the radio's own keyer: the row of keys and F1 going out.
    zelvik::ProgramSettings().change([](zelvik::ProgramOptions& options) {
        options.scoreShown = false;
        options.checkPartial = false;
        options.rig = {true, 1, {}, 0};
        options.keyer.enabled = true;
        options.keyer.output = zelvik::KeyerOutput::Radio;
    });
    zelvik::Program keyerProgram(dialogs,
                                 [](const zelvik::RigSettings&) { return std::make_unique<CwRadio>(); });
    zelvik::ContestLog keyed = log;
    zelvik::LogLineStore(keyed).replaceAll({});
    keyerProgram.log = std::move(keyed);
    zelvik::LogLineStore(keyerProgram.log, &keyerProgram.host, nullptr)
        .replaceAll(std::vector<std::string>(log.LogLines.begin(), log.LogLines.end()));
    keyerProgram.log.Entry.ModeIndex = zelvik::kModeCw;
    keyerProgram.log.Entry.RstSent = "599";
    keyerProgram.log.Entry.RstReceived = "599";
    keyerProgram.log.Entry.WorkedCall.clear();
    keyerProgram.host.showLog();
    keyerProgram.Form1->show();
    QDeadlineTimer answered(5000);
    while (keyerProgram.radio->LabelRadio->text().isEmpty() && !answered.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    keyerProgram.keyer->sendMessage(0);
    QDeadlineTimer sent(5000);
    while (!keyerProgram.keyer->LabelKeyer->text().contains(QStringLiteral("CQ")) && !sent.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    save(keyerProgram.Form1, folder, "main-window-keyer.png");
    keyerProgram.keyer->stopSending();
    zelvik::KeyerDialog keyerDialog(keyerProgram.settings.options(), {});
    keyerDialog.Messages[0].voiceFile->setText(QStringLiteral("/home/sp9zzz/cq.wav"));
    keyerDialog.Messages[2].voiceFile->setText(QStringLiteral("/home/sp9zzz/tu.wav"));
    save(&keyerDialog, folder, "keyer-settings.png");
    keyerDialog.hide();

    // The shared log of a multi-station entry, as the 20 m CW station of a club's entry has it.
    zelvik::ProgramOptions shared;
    shared.shared.enabled = true;
    shared.shared.server = {QStringLiteral("log.sp9kaj.pl"), 5432,
                            QStringLiteral("iaru2024"),      QStringLiteral("sn0hq"),
                            QStringLiteral("20M-CW"),        QStringLiteral("verify-full")};
    zelvik::SharedLogDialog sharedDialog(shared);
    save(&sharedDialog, folder, "shared-log-settings.png");
    return 0;
}
