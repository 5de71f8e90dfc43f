/*
 * Puts the program together and runs it: application-wide setup first, then the windows and the
 * panels attached to them, then the event loop. The constructor builds in order of dependence,
 * because later parts take pointers to earlier ones, and the destructor takes them down in an
 * order of its own. keepRecoveryCopy has to run before offerRecovery, which dereferences the
 * recovery file.
 */
#include "Program.h"

#include "ButtonKeys.h"
#include "CaptionFit.h"
#include "CheckPartialLine.h"
#include "FocusFrameStyle.h"
#include "Fonts.h"
#include "HamlibRadio.h"
#include "HintStyle.h"
#include "KeyerPanel.h"
#include "ProgramIdentity.h"
#include "RadioPanel.h"
#include "RecoveryBinding.h"
#include "RecoveryCopy.h"
#include "RecoveryFile.h"
#include "RecoveryOffer.h"
#include "ScorePanel.h"
#include "SharedLogPanel.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "ZoneFill.h"

#include <QApplication>
#include <QCheckBox>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

namespace zelvik {

HintStyle* setUpApplication() {
    QApplication::setApplicationName(QStringLiteral(ZELVIK_PROGRAM_NAME));
    QApplication::setApplicationDisplayName(QString());
    installFontSubstitutes();
    QApplication::setFont(dialogFont());
    auto* translator = new QTranslator(qApp);
    // Looks for a file such as qtbase_pl.qm; when none loads, the translator is not installed and
    // the program carries on without it.
    if (translator->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    auto* style = new HintStyle(new FocusFrameStyle);
    // QApplication takes ownership of the style, so callers only borrow the returned pointer.
    QApplication::setStyle(style);
    return style;
}

// The cast gives the host a null style when the application's style is not a HintStyle, so
// setUpApplication has to come first for the host to get one.
Program::Program(Dialogs& dialogs, RadioFactory radios)
    : host(log, dialogs, qobject_cast<HintStyle*>(QApplication::style())), Form1(nullptr), Form2(nullptr),
      Form3(nullptr) {
    const FormContext context{log, adif, host, settings};
    Form1 = new TForm1(context);
    // The host has the main window while the other two are being built, and gets all three once
    // they exist.
    host.attach(Form1, nullptr, nullptr);
    Form2 = new TForm2(context);
    Form3 = new TForm3(context);
    host.attach(Form1, Form2, Form3);
    radio = std::make_unique<RadioPanel>(log, host, dialogs, settings, Form1, Form1->Aids.summaryLine,
                                         radios ? radios : makeHamlibRadio);
    QObject::connect(Form1, &TForm1::bandOrModeChosen, radio.get(), &RadioPanel::entryChosen);
    auto* score = new ScorePanel(context, *Form1, *Form2);
    // Takes the radio's control, so the radio panel has to exist by now.
    keyer = new KeyerPanel(context, *Form1, dialogs, radio->control());
    shared = new SharedLogPanel(context, *Form1, dialogs);
    // The score is built before the shared log panel, so its source of operators is connected only
    // here.
    score->operatorTable = [this] { return shared->operatorTable(); };
    // The entry aids in the call field, after the score: the line of proposals moves the row under the call
    // field.
    new CheckPartialLine(context, *Form1, *Form2, {Form1->Label11, Form1->Aids.workedMark, score->LabelScoreHint});
    new ZoneFill(context, *Form1, [score] { return score->countryFile(); });
    // The aids come last in the Tab chain, after the form's own controls.
    QWidget::setTabOrder(Form1->Button8, Form1->Aids.liveTime);
    // Each call puts its second widget right behind its first, so the chain has to be built link
    // by link from the front.
    QWidget::setTabOrder(Form1->Aids.liveTime, radio->ButtonRadio);
    QWidget::setTabOrder(radio->ButtonRadio, keyer->ButtonKeyer);
    QWidget::setTabOrder(keyer->ButtonKeyer, shared->ButtonShared);
    for (QWidget* window :
         {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3)}) {
        letEnterPressButtons(window);
        fitCaptions(window);
    }
}

Program::~Program() {
    // The keys stop what they send while the radio they may send through is still there; the shared log
    // stops following the log before the recovery copy it stands in front of goes.
    delete shared;
    // Deleting a child takes it off its parent's list, so deleting Form1 below does not delete it
    // again.
    delete keyer;
    radio.reset();
    delete Form3;
    delete Form2;
    // The recovery copy, the host and the log are members and so outlive the windows deleted here.
    delete Form1;
}

void Program::keepRecoveryCopy(const QString& folder) {
    recoveryFile = std::make_unique<RecoveryFile>(folder);
    // Built on the file and declared after it, so it is destroyed first.
    recoveryCopy = std::make_unique<RecoveryCopy>(*recoveryFile);
    host.setRecoveryCopy(recoveryCopy.get());
    new RecoveryBinding(*recoveryCopy, log, Form1, Form1->Aids.summaryLine, Form2);
    shared->keepIn(folder, recoveryCopy.get());
}

void Program::offerRecovery() {
    host.handle([this] { OfferRecovery(log, host, *recoveryFile); });
}

int runProgram(Dialogs& dialogs, const std::function<void(Program&)>& started) {
    setUpApplication();
    Program program(dialogs);
    program.keepRecoveryCopy(RecoveryFile::defaultFolder());
    program.offerRecovery();
    // Queued, so that a request made before exec, for example from `started`, waits for the event
    // loop; a direct quit would have no effect there.
    QObject::connect(&program.host, &WindowHost::quitRequested, qApp, &QApplication::quit,
                     Qt::QueuedConnection);
    program.Form1->show();
    if (started)
        started(program);
    return QApplication::exec();
}

} // namespace zelvik
