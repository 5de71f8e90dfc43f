#pragma once

// Texts of the dupe check, the log's summary and the correction of lines, as Windows-1250 bytes. The
// comment above each shows it readably.
namespace zelvik::msg {

// Usunąć to QSO z logu?\n\n
inline constexpr const char* kDeleteQso = "Usun\xb9\xe6 to QSO z logu?\n\n";
// POWTÓRKA! Już w logu:
inline constexpr const char* kDupe = "POWT\xd3RKA! Ju\xbf w logu: ";
// Wcześniej:
inline constexpr const char* kWorkedBefore = "Wcze\x9cniej: ";
// QSO:
inline constexpr const char* kSummaryQsos = "QSO: ";
// Ostatnie 60 min:
inline constexpr const char* kSummaryLastHour = "Ostatnie 60 min: ";
// licząc od zegara UTC / licząc od ostatniego QSO w logu
inline constexpr const char* kLastHourFromClock = "licz\xb9"
                                                  "c od zegara UTC";
inline constexpr const char* kLastHourFromLog = "licz\xb9"
                                                "c od ostatniego QSO w logu";

} // namespace zelvik::msg
