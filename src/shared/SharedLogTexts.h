#pragma once

#include <QString>

// The shared log's texts, as the operator reads them. libpq's own reason follows where there is one.
namespace zelvik::sharedtext {

inline const QString kNotConnected = QStringLiteral("brak połączenia z serwerem logu wspólnego: ");
inline const QString kServerRefused = QStringLiteral("serwer logu wspólnego odrzucił polecenie: ");
// %1: the schema's version in the database, %2: this program's.
inline const QString kNewerSchema =
    QStringLiteral("baza logu wspólnego ma nowszą wersję (%1) niż ten program (%2): zaktualizuj program");

// The station's own record of the shared log on its disk. Paths follow on a line of their own.
inline const QString kRecordsForeign = QStringLiteral("Plik nie jest zapisem logu wspólnego tego programu");
// %1: the version the file names, %2: this program's.
inline const QString kRecordsNewer =
    QStringLiteral("Zapis logu wspólnego ma nowszą wersję (%1) niż ten program (%2): zaktualizuj program");
// %1: the largest size read, in MB.
inline const QString kRecordsTooLarge =
    QStringLiteral("Zapis logu wspólnego jest za duży (ponad %1 MB) i nie został wczytany");
inline const QString kRecordsInUse =
    QStringLiteral("Zapis logu wspólnego jest w użyciu przez inny uruchomiony program: to stanowisko już "
                   "pracuje na tym komputerze");
inline const QString kRecordsFolderUnusable =
    QStringLiteral("Nie można użyć folderu na zapis logu wspólnego");
// %1: the QSO's identity as the version holds it.
inline const QString kRecordUnfit = QStringLiteral("Wersji QSO \"%1\" nie można zapisać: jej identyfikator, "
                                                   "numer zmiany lub numer kolejny jest niepoprawny");
// %1: the call of the QSO, %2: the station whose change stands.
inline const QString kChangeLost =
    QStringLiteral("QSO z %1 zmieniono równocześnie na stanowisku %2: zostaje tamta zmiana, twoja nie weszła do logu");
inline const QString kFileUnreadable = QStringLiteral("nie można odczytać pliku logu wspólnego tego stanowiska: ");
// %1: how many, %2: the word counted.
inline const QString kStatusConnected = QStringLiteral("Log wspólny: %1 %2, połączony");
inline const QString kStatusDisconnected = QStringLiteral("Log wspólny: rozłączony, %1 QSO %2");

// %1: the station's name.
inline const QString kStationTaken =
    QStringLiteral("stanowisko %1 jest już połączone z logiem wspólnym na innym komputerze: nadaj temu "
                   "stanowisku inną nazwę");
inline const QString kPasswordWanted = QStringLiteral("serwer logu wspólnego wymaga hasła");
inline const QString kServerSilent =
    QStringLiteral("serwer logu wspólnego nie odpowiada; QSO czekają w pliku stanowiska");
inline const QString kNoStation = QStringLiteral("nie podano nazwy stanowiska w logu wspólnym");

} // namespace zelvik::sharedtext
