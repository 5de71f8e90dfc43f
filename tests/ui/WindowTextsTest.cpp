/*
 * Pins the wording of the program's windows: a table pairs constants from uitext with the Polish
 * or English text expected of each, and Qt Test runs the single check once per row of that table.
 * The data slot fills the table and the test slot handles the current row, so the two share
 * nothing but Qt Test's own data table. The class keeps no state, needs no window or set-up, and
 * is entered by name in the registry that main searches.
 */
#include "WindowTexts.h"
#include "TextPins.h"
#include "WindowTestMain.h"

using namespace zelvik;

// The windows' own texts as the operator must read them.
class WindowTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds this slot by its name, which must stay the test slot's name plus "_data"; if
    // only one of the two is renamed, the check runs without its rows. testFunctions skips names
    // with that ending, so the class counts as one test function, at index 0. The rows are
    // therefore never split between shards: the process that takes index 0 runs them all, and one
    // that does not has an empty share and returns 2.
    void eachTextReadsAsTheOperatorMustSeeIt_data() {
        // Each row gives the constant's name, the constant itself and the literal it is compared
        // with, so a deliberate change of wording has to be made here as well as in uitext. The
        // literals include details that are easy to lose in editing: the & before a shortcut
        // letter, as in "&Radio", the single character … and the space that ends "Radio odpowiada.
        // ". Array elements are listed one by one with their index, which also pins their order.
        test::addTextPinRows({
            {"kOwnCall", uitext::kOwnCall, "Używany znak"},
            {"kDate", uitext::kDate, "Data (rrrr-mm-dd)"},
            {"kBand", uitext::kBand, "Pasmo"},
            {"kMode", uitext::kMode, "Emisja"},
            {"kTime", uitext::kTime, "Czas UTC (gg:mm)"},
            {"kWorkedCall", uitext::kWorkedCall, "Znak"},
            {"kExchangeReceived", uitext::kExchangeReceived, "Numer odebrany"},
            {"kRstSent", uitext::kRstSent, "Rprt nadany"},
            {"kRstReceived", uitext::kRstReceived, "Rprt odebrany"},
            {"kExchangeSent", uitext::kExchangeSent, "Nadawana grupa kontrolna"},
            {"kOk", uitext::kOk, "OK"},
            {"kCancel", uitext::kCancel, "Anuluj"},
            {"kBack", uitext::kBack, "Powrót"},
            {"kLiveTime", uitext::kLiveTime, "&Czas bieżący (UTC)"},
            {"kTimeTip", uitext::kTimeTip,
             "Jeśli kursor jest w polu ZNAK, klawisze PAGE UP/PAGE DOWN zmieniają czas"},
            {"kExchangeSentTip", uitext::kExchangeSentTip,
             "Numer kolejny, skrót województwa/powiatu lub lokator"},
            {"kAutoIncrement", uitext::kAutoIncrement, "Zwiększ automatycznie"},
            {"kAddQso", uitext::kAddQso, "Dodaj do pliku"},
            {"kOutputFile", uitext::kOutputFile, "Plik wyjściowy:"},
            {"kLoadCabrillo", uitext::kLoadCabrillo, "Ładuj plik Cabrillo"},
            {"kLoadCabrilloTip", uitext::kLoadCabrilloTip, "Load file to add QSOs"},
            {"kSaveCabrillo", uitext::kSaveCabrillo, "Zapisz plik Cabrillo"},
            {"kSaveAdif", uitext::kSaveAdif, "Zapisz plik ADIF"},
            {"kRadio", uitext::kRadio, "&Radio"},
            {"kNewLog", uitext::kNewLog, "Nowy log"},
            {"kInfo", uitext::kInfo, "Info"},
            {"kQuit", uitext::kQuit, "Koniec"},
            {"kHeaderWindow", uitext::kHeaderWindow, "Nagłówek pliku Cabrillo"},
            {"kCategory", uitext::kCategory, "Kategoria"},
            {"kCategoryTip", uitext::kCategoryTip,
             "Kategoria zawodów, np. A KF, B KF, SINGLE-OP ALL SSB HIGH, UKF, CHECKLOG itp."},
            {"kContestName", uitext::kContestName, "Nazwa zawodów"},
            {"kOperatorName", uitext::kOperatorName, "Imię i nazwisko"},
            {"kOperators", uitext::kOperators, "Operators"},
            {"kEmail", uitext::kEmail, "E-mail"},
            {"kClaimedScore", uitext::kClaimedScore, "Liczba punktów"},
            {"kSoapbox", uitext::kSoapbox, "Dodatkowe uwagi"},
            {"kAddress", uitext::kAddress, "Adres"},
            {"kAdifTitle", uitext::kAdifTitle, "Zapis pliku ADIF"},
            {"kAdifComment", uitext::kAdifComment, "Komentarz dla wszystkich rekordów:"},
            {"kAdifOperator", uitext::kAdifOperator, "Operator:"},
            {"kAdifFrequency", uitext::kAdifFrequency, "Dodaj pole częstotliwości"},
            {"kAdifSave", uitext::kAdifSave, "Zapisz"},
            {"kCorrectionTitle", uitext::kCorrectionTitle, "Poprawa QSO"},
            {"kRigTitle", uitext::kRigTitle, "Ustawienia radia"},
            {"kRigEnabled", uitext::kRigEnabled, "Odczytuj pasmo, emisję i częstotliwość z radia (Hamlib)"},
            {"kRigSearch", uitext::kRigSearch, "Szukaj:"},
            {"kRigSearchHint", uitext::kRigSearchHint, "producent lub model, np. icom 7300"},
            {"kRigModel", uitext::kRigModel, "Model:"},
            {"kRigPort", uitext::kRigPort, "Port szeregowy lub host:port rigctld:"},
            {"kRigSpeed", uitext::kRigSpeed, "Prędkość (bodów):"},
            {"kRigModelSpeed", uitext::kRigModelSpeed, "domyślna modelu"},
            {"kRigTest", uitext::kRigTest, "Testuj"},
            {"kRigChooseModel", uitext::kRigChooseModel, "Wybierz model radia z listy."},
            {"kRigConnecting", uitext::kRigConnecting, "Łączenie z radiem…"},
            {"kRigAnswers", uitext::kRigAnswers, "Radio odpowiada. "},
            {"kRigNoAnswer", uitext::kRigNoAnswer, "Radio nie odpowiada: "},
            {"kSaveCabrillo3", uitext::kSaveCabrillo3, "Zapisz Cabrillo 3.0"},
            {"kCabrillo3Title", uitext::kCabrillo3Title, "Kategorie Cabrillo 3.0"},
            {"kCabrillo3Lists[0]", uitext::kCabrillo3Lists[0], "Operatorzy:"},
            {"kCabrillo3Lists[1]", uitext::kCabrillo3Lists[1], "Pasmo:"},
            {"kCabrillo3Lists[2]", uitext::kCabrillo3Lists[2], "Emisja:"},
            {"kCabrillo3Lists[3]", uitext::kCabrillo3Lists[3], "Moc:"},
            {"kCabrillo3Lists[4]", uitext::kCabrillo3Lists[4], "Wspomaganie:"},
            {"kCabrillo3Lists[5]", uitext::kCabrillo3Lists[5], "Nadajniki:"},
        });
    }
    // Runs once for each row, with that row as Qt Test's current data, so a wrong text fails under
    // its own row and the remaining rows still run.
    void eachTextReadsAsTheOperatorMustSeeIt() { test::checkTextPinRow(); }
};

// Registers the class during static initialisation, before main looks up its first argument, here
// "WindowTextsTest". The object is made only when that name is chosen.
ZELVIK_WINDOW_TEST(WindowTextsTest)
#include "WindowTextsTest.moc"
