#pragma once

#include "Messages.h"

#include <QString>

// The windows' own texts, as the operator reads them: titles, the captions of the controls, their tool
// tips and the dialogs' notices. Texts that the core gives (messages, the status lines) come from its
// catalogue, msg::. An "&" marks the letter of the control's Alt key.
namespace zelvik::uitext {

// Captions that several windows share: the entry form's fields stand again in the correction of a QSO.
inline const QString kOwnCall = QStringLiteral("Używany znak");
inline const QString kDate = QStringLiteral("Data (rrrr-mm-dd)");
inline const QString kBand = QStringLiteral("Pasmo");
inline const QString kMode = QStringLiteral("Emisja");
inline const QString kTime = QStringLiteral("Czas UTC (gg:mm)");
inline const QString kWorkedCall = QStringLiteral("Znak");
inline const QString kExchangeReceived = QStringLiteral("Numer odebrany");
inline const QString kRstSent = QStringLiteral("Rprt nadany");
inline const QString kRstReceived = QStringLiteral("Rprt odebrany");
inline const QString kExchangeSent = QStringLiteral("Nadawana grupa kontrolna");
inline const QString kOk = QStringLiteral("OK");
inline const QString kCancel = QStringLiteral("Anuluj");
inline const QString kBack = QStringLiteral("Powrót");

// The main window.
inline const QString kMainTitle = QString::fromUtf8(msg::readable::kCaptionProgram);
inline const QString kLiveTime = QStringLiteral("&Czas bieżący (UTC)");
inline const QString kTimeTip =
    QStringLiteral("Jeśli kursor jest w polu ZNAK, klawisze PAGE UP/PAGE DOWN zmieniają czas");
inline const QString kExchangeSentTip =
    QStringLiteral("Numer kolejny, skrót województwa/powiatu lub lokator");
inline const QString kAutoIncrement = QStringLiteral("Zwiększ automatycznie");
inline const QString kAddQso = QStringLiteral("Dodaj do pliku");
inline const QString kOutputFile = QStringLiteral("Plik wyjściowy:");
inline const QString kLoadCabrillo = QStringLiteral("Ładuj plik Cabrillo");
inline const QString kLoadCabrilloTip = QStringLiteral("Load file to add QSOs");
inline const QString kSaveCabrillo = QStringLiteral("Zapisz plik Cabrillo");
inline const QString kSaveAdif = QStringLiteral("Zapisz plik ADIF");
inline const QString kRadio = QStringLiteral("&Radio");
inline const QString kNewLog = QStringLiteral("Nowy log");
inline const QString kInfo = QStringLiteral("Info");
inline const QString kQuit = QStringLiteral("Koniec");

// The header window, whose name is also the caption of the main window's button that opens it.
inline const QString kHeaderWindow = QStringLiteral("Nagłówek pliku Cabrillo");
inline const QString kCategory = QStringLiteral("Kategoria");
inline const QString kCategoryTip =
    QStringLiteral("Kategoria zawodów, np. A KF, B KF, SINGLE-OP ALL SSB HIGH, UKF, CHECKLOG itp.");
inline const QString kContestName = QStringLiteral("Nazwa zawodów");
inline const QString kOperatorName = QStringLiteral("Imię i nazwisko");
inline const QString kOperators = QStringLiteral("Operators");
inline const QString kEmail = QStringLiteral("E-mail");
inline const QString kClaimedScore = QStringLiteral("Liczba punktów");
inline const QString kSoapbox = QStringLiteral("Dodatkowe uwagi");
inline const QString kAddress = QStringLiteral("Adres");
// What a screen reader says for the address's second and third lines.
inline const QString kAddressLine = QStringLiteral("Adres, wiersz %1");

// The contest score: its window, and its buttons in the header window.
inline const QString kScoreWindow = QStringLiteral("Wynik zawodów");
inline const QString kScoreShown = QStringLiteral("Pokazuj wynik w oknie głównym");
inline const QString kOwnItuZone = QStringLiteral("Własna strefa ITU:");
inline const QString kOwnItuZoneFromFile = QStringLiteral("z pliku krajów");
inline const QString kOwnItuZoneTip =
    QStringLiteral("Strefa ITU własnej stacji, gdy plik krajów podaje dla jej kraju inną. Zapamiętana dla "
                   "znaku z nagłówka; QSO, w którym nadano strefę, liczy się według nadanej");
inline const QString kInsertScore = QStringLiteral("Wstaw wynik");
inline const QString kCountryFile = QStringLiteral("Plik krajów...");
inline const QString kCountryFileTip = QStringLiteral("Wczytaj nowszy plik krajów (cty.dat)");

// The entry aids in the call field: their options, and the master list's button in the header window.
inline const QString kCheckPartial = QStringLiteral("Podpowiedź znaków");
inline const QString kCheckPartialTip = QStringLiteral(
    "Pod polem znaku znaki z logu (oznaczone *) i z listy znaków, które zawierają wpisany tekst; "
    "Insert wpisuje pierwszy z nich");
inline const QString kZoneFill = QStringLiteral("Wpisuj strefę");
inline const QString kZoneFillTip = QStringLiteral(
    "Po wyjściu z pola znaku (Tab, Enter, spacja) pusta odebrana grupa kontrolna dostaje strefę "
    "ITU kraju stacji z pliku krajów");
inline const QString kMasterList = QStringLiteral("Lista znaków...");
inline const QString kMasterListTip =
    QStringLiteral("Wczytaj nowszą listę znaków do podpowiedzi (MASTER.SCP)");

// The ADIF export window.
inline const QString kAdifTitle = QStringLiteral("Zapis pliku ADIF");
inline const QString kAdifComment = QStringLiteral("Komentarz dla wszystkich rekordów:");
inline const QString kAdifOperator = QStringLiteral("Operator:");
inline const QString kAdifFrequency = QStringLiteral("Dodaj pole częstotliwości");
inline const QString kAdifSave = QStringLiteral("Zapisz");

// The correction of a logged QSO.
inline const QString kCorrectionTitle = QStringLiteral("Poprawa QSO");

// The radio's settings. The test's outcome is followed by the radio's status or by the reason it gave.
inline const QString kRigTitle = QStringLiteral("Ustawienia radia");
inline const QString kRigEnabled = QStringLiteral("Odczytuj pasmo, emisję i częstotliwość z radia (Hamlib)");
inline const QString kRigSearch = QStringLiteral("Szukaj:");
inline const QString kRigSearchHint = QStringLiteral("producent lub model, np. icom 7300");
inline const QString kRigModel = QStringLiteral("Model:");
inline const QString kRigPort = QStringLiteral("Port szeregowy lub host:port rigctld:");
inline const QString kRigSpeed = QStringLiteral("Prędkość (bodów):");
inline const QString kRigModelSpeed = QStringLiteral("domyślna modelu");
inline const QString kRigTest = QStringLiteral("Testuj");
inline const QString kRigChooseModel = QStringLiteral("Wybierz model radia z listy.");
inline const QString kRigConnecting = QStringLiteral("Łączenie z radiem…");
inline const QString kRigAnswers = QStringLiteral("Radio odpowiada. ");
inline const QString kRigNoAnswer = QStringLiteral("Radio nie odpowiada: ");

// The Cabrillo 3.0 export from the header window: its button and the dialog of the categories, one list
// for each category line in the order they are written.
inline const QString kSaveCabrillo3 = QStringLiteral("Zapisz Cabrillo 3.0");
inline const QString kCabrillo3Title = QStringLiteral("Kategorie Cabrillo 3.0");
inline const QString kCabrillo3Lists[] = {
    QStringLiteral("Operatorzy:"), QStringLiteral("Pasmo:"),       QStringLiteral("Emisja:"),
    QStringLiteral("Moc:"),        QStringLiteral("Wspomaganie:"), QStringLiteral("Nadajniki:"),
    QStringLiteral("Stacja:"),     QStringLiteral("Czas pracy:"),  QStringLiteral("Dodatkowa klasyfikacja:"),
};

// The message keys F1-F8: their button in the main window, their settings and their status line.
inline const QString kKeyerButton = QStringLiteral("Komunikaty");
inline const QString kKeyerButtonTip = QStringLiteral("Ustawienia komunikatów F1–F8 i podpowiedzi (Alt+K)");
// The shared log's row under the buttons.
inline const QString kSharedButton = QStringLiteral("Log wspólny");
inline const QString kSharedButtonTip = QStringLiteral("Ustawienia logu wspólnego kilku stanowisk (Alt+L)");
inline const QString kSharedOperator = QStringLiteral("operator: %1");
// The option is on and the station's file could not be taken; the reason follows.
inline const QString kSharedNotStarted = QStringLiteral("Log wspólny nie działa:");
inline const QString kSharedSameBandMode = QStringLiteral("na tym samym paśmie i emisji pracuje też: %1");
inline const QString kSharedNotWritten =
    QStringLiteral("nie można zapisać pliku logu wspólnego: QSO są w pamięci i w kopii awaryjnej");
// %1: the station, %2: the QSO's operator, if any.
inline const QString kSharedLineTip = QStringLiteral("Stanowisko: %1");
inline const QString kSharedLineOperatorTip = QStringLiteral("Stanowisko: %1, operator: %2");
inline const QString kKeyerTitle = QStringLiteral("Komunikaty");
inline const QString kKeyerEnabled = QStringLiteral("Klawisze F1–F8 wysyłają komunikaty");
inline const QString kKeyerCwDaemon = QStringLiteral("cwdaemon");
inline const QString kKeyerRigKeyer = QStringLiteral("klucz radia (Hamlib, gdy radio jest włączone)");
inline const QString kKeyerHost = QStringLiteral("Host:");
inline const QString kKeyerPort = QStringLiteral("Port:");
inline const QString kKeyerSpeed = QStringLiteral("Prędkość CW (WPM):");
inline const QString kKeyerCutNumbers = QStringLiteral("Skracaj cyfry w raporcie (9 jako N, 0 jako T)");
inline const QString kKeyerEnterSends = QStringLiteral("Enter wysyła komunikaty (CQ, wymiana, TU)");
inline const QString kKeyerKey = QStringLiteral("Klawisz");
inline const QString kKeyerCaption = QStringLiteral("Napis");
inline const QString kKeyerText = QStringLiteral("Tekst CW");
inline const QString kKeyerVoice = QStringLiteral("Nagranie WAV (fonia)");
inline const QString kKeyerChooseVoice = QStringLiteral("Wybierz nagranie WAV");
inline const QString kEntryAids = QStringLiteral("Przy wpisywaniu znaku:");
inline const QString kKeyerMacros =
    QStringLiteral("Makra: {MYCALL} mój znak, {CALL} znak korespondenta, {EXCH} nadawana grupa, "
                   "{RST} nadany raport, {NR} numer kolejny.");
inline const QString kKeyerNoMorseCharacter = QStringLiteral("znak, którego nie da się nadać alfabetem Morse'a");
inline const QString kKeyerSending = QStringLiteral("nadaję: ");
inline const QString kKeyerPlaying = QStringLiteral("odtwarzam: ");
inline const QString kKeyerWpm = QStringLiteral("CW %1 WPM");
inline const QString kKeyerNoMessage = QStringLiteral("F%1: brak komunikatu");
inline const QString kKeyerNoVoiceFile = QStringLiteral("F%1: brak nagrania dla tego klawisza");
inline const QString kKeyerOtherMode = QStringLiteral("w tej emisji klawisze F1–F8 nic nie nadają");
inline const QString kVoiceFileFilter = QStringLiteral("Nagrania WAV|*.wav|Wszystkie pliki|*.*");

// The log shared by the stations of one entry: its settings, the password asked once a run, and the
// operator at this station.
inline const QString kSharedTitle = QStringLiteral("Log wspólny");
inline const QString kSharedEnabled = QStringLiteral("Log wspólny kilku stanowisk na serwerze PostgreSQL");
inline const QString kSharedHost = QStringLiteral("Serwer:");
inline const QString kSharedPort = QStringLiteral("Port:");
inline const QString kSharedDatabase = QStringLiteral("Baza danych:");
inline const QString kSharedUser = QStringLiteral("Użytkownik:");
inline const QString kSharedUserHint = QStringLiteral("pusty: użytkownik systemu");
inline const QString kSharedStation = QStringLiteral("Nazwa stanowiska:");
inline const QString kSharedStationHint = QStringLiteral("np. 20M-CW, inna na każdym stanowisku");
inline const QString kSharedSslMode = QStringLiteral("Szyfrowanie (sslmode):");
// What each of libpq's sslmode values does, in the order of kSslModes.
inline const QString kSharedSslModeTexts[] = {
    QStringLiteral("bez szyfrowania"),
    QStringLiteral("szyfrowanie tylko, gdy serwer go wymaga"),
    QStringLiteral("szyfrowanie, gdy serwer je umożliwia"),
    QStringLiteral("zawsze szyfrowanie, bez sprawdzania certyfikatu"),
    QStringLiteral("szyfrowanie i certyfikat serwera od zaufanego urzędu"),
    QStringLiteral("szyfrowanie, certyfikat i nazwa serwera sprawdzane"),
};
inline const QString kSharedPasswordNote =
    QStringLiteral("Hasło nie jest zapisywane: program bierze je z pliku ~/.pgpass lub ze zmiennej "
                   "PGPASSWORD, a gdy ich brak, pyta o nie raz po uruchomieniu.");
inline const QString kSharedNoHost = QStringLiteral("Wpisz adres serwera.");
inline const QString kSharedNoDatabase = QStringLiteral("Wpisz nazwę bazy danych.");
inline const QString kSharedNoStation = QStringLiteral("Wpisz nazwę stanowiska, np. 20M-CW.");
// %1: the station's name, %2: the server.
inline const QString kSharedPassword =
    QStringLiteral("Hasło do logu wspólnego na serwerze %2 (stanowisko %1):");
inline const QString kOperatorTitle = QStringLiteral("Operator");
inline const QString kOperatorPrompt = QStringLiteral("Operator:");
inline const QString kOperatorHint = QStringLiteral("pusty: właściciel znaku");
} // namespace zelvik::uitext
