#pragma once

// The program's own texts, as Windows-1250 bytes. The comment above each shows it readably.
namespace zelvik::msg {

// Należy najpierw uzupełnic nagłówek pliku Cabrillo!
inline constexpr const char* kHeaderFirst = "Nale\xbfy najpierw uzupe\xb3nic nag\xb3\xf3wek pliku Cabrillo!";
// Brak znaku stacji!
inline constexpr const char* kNoWorkedCall = "Brak znaku stacji!";
// Błąd
inline constexpr const char* kCaptionError = "B\xb3\xb9"
                                             "d";
// Informacja
inline constexpr const char* kCaptionInfo = "Informacja";
// Uwaga
inline constexpr const char* kCaptionQuestion = "Uwaga";
// Ostrzeżenie
inline constexpr const char* kCaptionWarning = "Ostrze\xbf"
                                               "enie";
// Proszę wprowadzić znak używany podczas zawodów!\nWszystkie niebieskie pola muszą być wypełnione!
inline constexpr const char* kNeedOwnCall =
    "Prosz\xea wprowadzi\xe6 znak u\xbfywany podczas zawod\xf3w!\nWszystkie niebieskie pola musz\xb9 by\xe6 "
    "wype\xb3nione!";
// Proszę wprowadzić imię i nazwisko!\nWszystkie niebieskie pola muszą być wypełnione!
inline constexpr const char* kNeedName =
    "Prosz\xea wprowadzi\xe6 imi\xea i nazwisko!\nWszystkie niebieskie pola musz\xb9 by\xe6 wype\xb3nione!";
// Proszę wprowadzić adres!\nWszystkie niebieskie pola muszą być wypełnione!
inline constexpr const char* kNeedAddress =
    "Prosz\xea wprowadzi\xe6 adres!\nWszystkie niebieskie pola musz\xb9 by\xe6 wype\xb3nione!";
// Plik Cabrillo nie został zapisany!\nZapisać?
inline constexpr const char* kUnsavedQuit = "Plik Cabrillo nie zosta\xb3 zapisany!\nZapisa\xe6?";
// Plik Cabrillo nie jest jeszcze zapisany!\nZapisać?
inline constexpr const char* kUnsavedClose = "Plik Cabrillo nie jest jeszcze zapisany!\nZapisa\xe6?";
// Błędny format czasu!
inline constexpr const char* kTimeFormat = "B\xb3\xea"
                                           "dny format czasu!";
// Niewłaściwe dane w polu czasu!
inline constexpr const char* kTimeDigits = "Niew\xb3"
                                           "a\x9c"
                                           "ciwe dane w polu czasu!";
// Błędny format daty!
inline constexpr const char* kDateFormat = "B\xb3\xea"
                                           "dny format daty!";
// Niewłaściwe dane w polu daty!
inline constexpr const char* kDateDigits = "Niew\xb3"
                                           "a\x9c"
                                           "ciwe dane w polu daty!";
// Aby uaktywnić funkcję ZWIĘKSZ AUTOMATYCZNIE, w polu NADAWANA GRUPA KONTROLNA\nmogą znajdować się wyłącznie
// cyfry!\nJeśli grupą kontrolną był kolejny numer QSO, wprowadź w to pole numer nadany przy pierwszym QSO\ni
// włącz funkcję ponownie.\n
inline constexpr const char* kAutoIncrementTicking =
    "Aby uaktywni\xe6 funkcj\xea ZWI\xcaKSZ AUTOMATYCZNIE, w polu NADAWANA GRUPA KONTROLNA\nmog\xb9 "
    "znajdowa\xe6 si\xea wy\xb3\xb9"
    "cznie cyfry!\nJe\x9cli grup\xb9 kontroln\xb9 by\xb3 kolejny numer QSO, wprowad\x9f w to pole numer "
    "nadany przy pierwszym QSO\ni w\xb3\xb9"
    "cz funkcj\xea ponownie.\n";
// Przy aktywnej funkcji ZWIĘKSZ AUTOMATYCZNIE, do tego pola można wprowadzać tylko cyfry!\nJeśli nadawany
// była grupa kontrolna zawierająca litery (lokator, województwo) wyłącz funkcję\nZWIĘKSZ AUTOMATYCZNIE i
// ponownie wprowadź grupę.
inline constexpr const char* kAutoIncrementChange =
    "Przy aktywnej funkcji ZWI\xcaKSZ AUTOMATYCZNIE, do tego pola mo\xbfna wprowadza\xe6 tylko "
    "cyfry!\nJe\x9cli nadawany by\xb3"
    "a grupa kontrolna zawieraj\xb9"
    "ca litery (lokator, wojew\xf3"
    "dztwo) wy\xb3\xb9"
    "cz funkcj\xea\nZWI\xcaKSZ AUTOMATYCZNIE i ponownie wprowad\x9f grup\xea.";
// Plik
inline constexpr const char* kOverwritePrefix = "Plik ";
//  istnieje.\nCzy zastąpić istniejący plik?
inline constexpr const char* kOverwriteSuffix = " istnieje.\nCzy zast\xb9pi\xe6 istniej\xb9"
                                                "cy plik?";
// Plik Cabrillo został zapisany!
inline constexpr const char* kCabrilloSaved = "Plik Cabrillo zosta\xb3 zapisany!";
// Plik ADIF został zapisany!
inline constexpr const char* kAdifSaved = "Plik ADIF zosta\xb3 zapisany!";

// Captions of the platform's default error message.
inline constexpr const char* kCaptionProgram = "Zelvik";

} // namespace zelvik::msg
