#pragma once

#include <QString>

// The shared log's texts, as the operator reads them. libpq's own reason follows where there is one.
namespace zelvik::sharedtext {

inline const QString kNotConnected = QStringLiteral("brak połączenia z serwerem logu wspólnego: ");
inline const QString kServerRefused = QStringLiteral("serwer logu wspólnego odrzucił polecenie: ");
// %1: the schema's version in the database, %2: this program's.
inline const QString kNewerSchema =
    QStringLiteral("baza logu wspólnego ma nowszą wersję (%1) niż ten program (%2): zaktualizuj program");

// %1: the station's name.
inline const QString kStationTaken =
    QStringLiteral("stanowisko %1 jest już połączone z logiem wspólnym na innym komputerze: nadaj temu "
                   "stanowisku inną nazwę");
inline const QString kPasswordWanted = QStringLiteral("serwer logu wspólnego wymaga hasła");
inline const QString kNoStation = QStringLiteral("nie podano nazwy stanowiska w logu wspólnym");

} // namespace zelvik::sharedtext
