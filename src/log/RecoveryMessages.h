#pragma once

// The texts of the recovery copy, as Windows-1250 bytes. The comment above each shows it readably;
// %d and %s take the values the caller formats in.
namespace zelvik::msg {

// Poprzednia praca programu nie została zakończona poprawnie.\nZnaleziono kopię zapasową logu: %d QSO%s,
// ostatni zapis %s.\nPrzywrócić log z tej kopii?  (%s after QSO: the damaged lines, or nothing)
inline constexpr const char* kRecoveryFound =
    "Poprzednia praca programu nie zosta\xb3"
    "a zako\xf1"
    "czona poprawnie.\nZnaleziono kopi\xea zapasow\xb9 logu: %d QSO%s, ostatni zapis %s.\nPrzywr\xf3"
    "ci\xe6 log z tej kopii?";
// %d uszkodzona linia / %d uszkodzone linie / %d uszkodzonych linii
inline constexpr const char* kDamagedLineOne = "%d uszkodzona linia";
inline constexpr const char* kDamagedLinesFew = "%d uszkodzone linie";
inline constexpr const char* kDamagedLinesMany = "%d uszkodzonych linii";
// \nUszkodzone linie kopii (nr %s) nie zostały przywrócone; cała kopia pozostaje w pliku:\n%s
inline constexpr const char* kRecoveryDamagedLines =
    "\nUszkodzone linie kopii (nr %s) nie zosta\xb3y przywr\xf3"
    "cone; ca\xb3"
    "a kopia pozostaje w pliku:\n%s";
// W miejscu kopii zapasowej logu był katalog:\n%s\nPrzeniesiono go do:\n%s
inline constexpr const char* kRecoveryFolder =
    "W miejscu kopii zapasowej logu by\xb3 katalog:\n%s\nPrzeniesiono go do:\n%s";
// Log został przywrócony z kopii zapasowej.\nProszę zapisać plik Cabrillo!
inline constexpr const char* kRecoveryRestored =
    "Log zosta\xb3 przywr\xf3"
    "cony z kopii zapasowej.\nProsz\xea zapisa\xe6 plik Cabrillo!";
// \nOstatni wiersz kopii był niepełny (przerwany zapis) i został pominięty:\n%s
inline constexpr const char* kRecoveryTornLine =
    "\nOstatni wiersz kopii by\xb3 niepe\xb3ny (przerwany zapis) i zosta\xb3 pomini\xeaty:\n%s";
// Kopia zapasowa logu została zachowana w pliku:\n%s
inline constexpr const char* kRecoveryKeptAside = "Kopia zapasowa logu zosta\xb3"
                                                  "a zachowana w pliku:\n%s";
// Nie można zachować kopii zapasowej logu pod nową nazwą.\nKopia pozostaje w pliku:\n%s
inline constexpr const char* kRecoveryNotKeptAside =
    "Nie mo\xbfna zachowa\xe6 kopii zapasowej logu pod now\xb9 nazw\xb9.\nKopia pozostaje w pliku:\n%s";
// Nie można zapisać kopii zapasowej logu! Zapisz plik Cabrillo.
inline constexpr const char* kRecoveryWriteFailed =
    "Nie mo\xbfna zapisa\xe6 kopii zapasowej logu! Zapisz plik Cabrillo.";

} // namespace zelvik::msg
