/*
 * Holds the message catalogue to two separate yardsticks: Qt's Windows-1250 encoder for the
 * compiled bytes, and a table written by hand for the wording. Messages.def is expanded through a
 * macro into kCatalogue, so each entry pairs the bytes with the text they were made from, and
 * kExpected is joined to it by name. The tests only read these constant tables and can run in any
 * order. The conversion itself is tried as well, at run time against Qt and, by the assertions at
 * the end, while the test is being compiled.
 */
#include "Messages.h"
#include "FileTestSupport.h"
#include "Windows1250.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace zelvik {
namespace {

// One message in its two forms, next to the name that joins it to kExpected. Having the bytes and
// the source side by side lets one test compare the first with Qt's encoding of the second, and
// another compare the second with the expected wording.
struct CatalogueEntry {
    // The macro argument turned into a string, so it is spelled exactly like the identifier in the
    // catalogue; a key of kExpected has to match it letter for letter.
    const char* name;
    // Ends at its first zero byte, as every comparison below reads it. In Windows-1250 each
    // character takes one byte.
    const char* bytes;     // as the core holds it, converted when the program was compiled
    const char8_t* source; // as written in the catalogue
};

// Every text of the catalogue, read from its own list, so no text escapes the checks below.
const CatalogueEntry kCatalogue[] = {
#define ZELVIK_MESSAGE(name, text) {#name, msg::name, msg::readable::name},
#include "Messages.def"
#undef ZELVIK_MESSAGE
};

// Each text as the operator must read it. This is the one place the tests spell the texts out: every
// other test takes them from the catalogue.
const std::map<std::string, std::u8string_view> kExpected = {
    {"kCaptionError", u8"Błąd"},
    {"kCaptionInfo", u8"Informacja"},
    {"kCaptionQuestion", u8"Uwaga"},
    {"kCaptionWarning", u8"Ostrzeżenie"},
    {"kCaptionProgram", u8"Zelvik"},
    {"kHeaderFirst", u8"Należy najpierw uzupełnic nagłówek pliku Cabrillo!"},
    {"kNoWorkedCall", u8"Brak znaku stacji!"},
    {"kTimeFormat", u8"Błędny format czasu!"},
    {"kTimeDigits", u8"Niewłaściwe dane w polu czasu!"},
    {"kDateFormat", u8"Błędny format daty!"},
    {"kDateDigits", u8"Niewłaściwe dane w polu daty!"},
    {"kAutoIncrementTicking",
     u8"Aby uaktywnić funkcję ZWIĘKSZ AUTOMATYCZNIE, w polu NADAWANA GRUPA KONTROLNA\nmogą znajdować się "
     u8"wyłącznie cyfry!\nJeśli grupą kontrolną był kolejny numer QSO, wprowadź w to pole numer nadany przy "
     u8"pierwszym QSO\ni włącz funkcję ponownie.\n"},
    {"kAutoIncrementChange",
     u8"Przy aktywnej funkcji ZWIĘKSZ AUTOMATYCZNIE, do tego pola można wprowadzać tylko cyfry!\nJeśli "
     u8"nadawany była grupa kontrolna zawierająca litery (lokator, województwo) wyłącz funkcję\nZWIĘKSZ "
     u8"AUTOMATYCZNIE i ponownie wprowadź grupę."},
    {"kNeedOwnCall",
     u8"Proszę wprowadzić znak używany podczas zawodów!\nWszystkie niebieskie pola muszą być wypełnione!"},
    {"kNeedName", u8"Proszę wprowadzić imię i nazwisko!\nWszystkie niebieskie pola muszą być wypełnione!"},
    {"kNeedAddress", u8"Proszę wprowadzić adres!\nWszystkie niebieskie pola muszą być wypełnione!"},
    {"kUnsavedQuit", u8"Plik Cabrillo nie został zapisany!\nZapisać?"},
    {"kUnsavedClose", u8"Plik Cabrillo nie jest jeszcze zapisany!\nZapisać?"},
    {"kOverwritePrefix", u8"Plik "},
    {"kOverwriteSuffix", u8" istnieje.\nCzy zastąpić istniejący plik?"},
    {"kCabrilloSaved", u8"Plik Cabrillo został zapisany!"},
    {"kAdifSaved", u8"Plik ADIF został zapisany!"},
    {"kCabrillo3Loaded", u8"Plik Cabrillo 3.0 został wczytany."},
    {"kLinesLeft", u8"Pominięto wierszy nagłówka: %d, wierszy QSO: %d%s."},
    {"kSkippedLineNumbers", u8" (nr %s)"},
    {"kSaveCabrilloFilter", u8"Pliki Cabrillo|*.cbr|Wszystkie pliki|*.*"},
    {"kSaveAdifFilter", u8"Pliki ADIF|*.adi|Wszystkie pliki|*.*"},
    {"kOpenCabrilloFilter", u8"Cabrillo files|*.cbr|All files|*.*"},
    {"kDeleteQso", u8"Usunąć to QSO z logu?\n\n"},
    {"kDupe", u8"POWTÓRKA! Już w logu: "},
    {"kWorkedBefore", u8"Wcześniej: "},
    {"kSummaryQsos", u8"QSO: "},
    {"kSummaryLastHour", u8"Ostatnie 60 min: "},
    {"kLastHourFromClock", u8"licząc od zegara UTC"},
    {"kLastHourFromLog", u8"licząc od ostatniego QSO w logu"},
    {"kOwnItuZoneRefused", u8"Niewłaściwa strefa ITU: \"%s\".\nWpisz numer strefy od 1 do 90 albo 0, gdy "
                           u8"strefę ma wskazać plik krajów."},
    {"kHelpTextNotOpened", u8"Nie można otworzyć pliku pomocy:\n%s\nŻaden program do przeglądania plików "
                           u8"tekstowych go nie otworzył."},
    {"kRadioNotAnswering", u8"brak połączenia z radiem"},
    {"kRadioStatus", u8"Radio: "},
    {"kRadioKilohertz", u8" kHz "},
    {"kRadioOutsideBands", u8", poza pasmami"},
    {"kRadioOtherMode", u8", inna emisja"},
    {"kRadioRefused", u8", odmówiło zmiany"},
    {"kRadioOutsideWarning", u8"radio poza pasmami"},
    {"kRadioOtherModeWarning", u8"radio: inna emisja"},
    {"kRadioOutsideAndOtherWarning", u8"poza pasmami, inna emisja"},
    {"kRecoveryFound", u8"Poprzednia praca programu nie została zakończona poprawnie.\nZnaleziono kopię "
                       u8"zapasową logu: %d QSO%s, ostatni zapis %s.\nPrzywrócić log z tej kopii?"},
    {"kDamagedLineOne", u8"%d uszkodzona linia"},
    {"kDamagedLinesFew", u8"%d uszkodzone linie"},
    {"kDamagedLinesMany", u8"%d uszkodzonych linii"},
    {"kRecoveryDamagedLines",
     u8"\nUszkodzone linie kopii (nr %s) nie zostały przywrócone; cała kopia pozostaje w pliku:\n%s"},
    {"kRecoveryFolder", u8"W miejscu kopii zapasowej logu był katalog:\n%s\nPrzeniesiono go do:\n%s"},
    {"kRecoveryRestored", u8"Log został przywrócony z kopii zapasowej.\nProszę zapisać plik Cabrillo!"},
    {"kRecoveryTornLine", u8"\nOstatni wiersz kopii był niepełny (przerwany zapis) i został pominięty:\n%s"},
    {"kRecoveryKeptAside", u8"Kopia zapasowa logu została zachowana w pliku:\n%s"},
    {"kRecoveryNotKeptAside",
     u8"Nie można zachować kopii zapasowej logu pod nową nazwą.\nKopia pozostaje w pliku:\n%s"},
    {"kRecoveryWriteFailed", u8"Nie można zapisać kopii zapasowej logu! Zapisz plik Cabrillo."},
    {"kScoreToCheck", u8"do sprawdzenia: "},
    {"kScoreNoRules", u8"brak reguł dla tych zawodów"},
    {"kScoreNewMultiplier", u8"nowy mnożnik"},
    {"kCountryFileNotCountries", u8"To nie jest plik krajów (cty.dat) albo jest uszkodzony, wiersz "},
    {"kCountryFileFault", u8"Błąd w pliku krajów %s (wiersz %d): %s.\nPunkty liczone są tylko z krajów wczytanych "
                          u8"przed błędem."},
    {"kCountryFileNoEntities", u8"brak opisu jakiegokolwiek kraju"},
    {"kCountryFileBadEntity", u8"błędny wiersz opisu kraju"},
    {"kCountryFileBadPrefix", u8"błędny prefiks lub znak"},
    {"kCountryFileUnterminated", u8"plik urwany w środku opisu kraju"},
    {"kScorePoints", u8"Punkty: "},
    {"kScoreMultipliers", u8"Mnożniki: "},
    {"kScoreTotal", u8"Wynik: "},
    {"kScoreNoCountryFile", u8"brak pliku krajów"},
    {"kScoreOwnPlaceUnknown", u8"nieznana strefa własnej stacji"},
    {"kScorePointsUnit", u8" pkt"},
    {"kScoreBand", u8"Pasmo"},
    {"kScoreQsos", u8"QSO"},
    {"kScoreDupes", u8"Duble"},
    {"kScoreBandPoints", u8"Punkty"},
    {"kScoreBandMultipliers", u8"Mnożniki"},
    {"kScoreBandScore", u8"Wynik"},
    {"kScoreToCheckColumn", u8"Do sprawdzenia"},
    {"kScoreAllBands", u8"Razem"},
    {"kScoreOtherBand", u8"inne"},
    {"kCountryFileUnreadable", u8"Nie można odczytać pliku krajów: "},
    {"kCountryFileTooLarge", u8"Plik krajów może mieć najwyżej %d MB, a ten jest większy: %s"},
    {"kCountryFileNotKept", u8"Nie można zapisać pliku krajów: "},
    {"kCountryFileTaken", u8"Wczytano plik krajów. Wynik policzono na nowo."},
    {"kMasterListUnreadable", u8"Nie można odczytać listy znaków: "},
    {"kMasterListTooLarge", u8"Lista znaków może mieć najwyżej %d MB, a ta jest większa: %s"},
    {"kMasterListNoCalls", u8"To nie jest lista znaków (MASTER.SCP), nie ma w niej żadnego znaku: "},
    {"kMasterListNotKept", u8"Nie można zapisać listy znaków: "},
    {"kMasterListTaken", u8"Wczytano listę znaków: %d znaków."},
    {"kMasterListFilter", u8"Listy znaków|*.scp;*.SCP|Wszystkie pliki|*.*"},
    {"kMasterListInUse", u8"Podpowiedź ze znaków logu (oznaczone *) i listy znaków %s (%d znaków)"},
    {"kMasterListMissing", u8"Brak listy znaków (MASTER.SCP): podpowiedź tylko ze znaków logu"},
    {"kNearCalls", u8"podobne: "},
    {"kCountryFileShipped", u8"plik krajów dołączony do programu"},
    {"kCountryFileOwn", u8"plik krajów wczytany przez operatora"},
    {"kCountryFileFilter", u8"Pliki krajów|*.dat|Wszystkie pliki|*.*"},
    {"kCabrillo3Saved", u8"Plik Cabrillo 3.0 został zapisany!"},
    {"kSaveCabrillo3Filter", u8"Pliki Cabrillo 3.0|*.log;*.cbr|Wszystkie pliki|*.*"},
    {"kExportInputUnreadable", u8"Nie można odczytać pliku: "},
    {"kExportOutputUnwritable", u8"Nie można zapisać pliku: "},
    {"kNotCabrillo", u8"To nie jest plik Cabrillo: "},
    {"kExportSameFile", u8"to ten sam plik, z którego czytany jest log"},
    {"kFileNoAccess", u8"brak dostępu"},
    {"kFileMissing", u8"nie ma takiego pliku ani folderu"},
    {"kFileNotInFolder", u8"część ścieżki nie jest folderem"},
    {"kFileIsFolder", u8"to jest folder"},
    {"kFileNotRegular", u8"to nie jest zwykły plik (urządzenie lub potok)"},
    {"kFileReadOnlyDisk", u8"dysk tylko do odczytu"},
    {"kFileDiskFull", u8"brak miejsca na dysku"},
    {"kFileTooLarge", u8"plik przekracza dopuszczalny rozmiar"},
    {"kFileTooManyOpen", u8"za dużo otwartych plików"},
    {"kFileNameTooLong", u8"za długa nazwa pliku"},
    {"kFileLinkLoop", u8"zapętlone dowiązania symboliczne"},
    {"kFileDeviceFault", u8"błąd urządzenia (dysku)"},
    {"kFileBusy", u8"plik jest zajęty"},
    {"kFileOpenFailed", u8"nie można otworzyć pliku"},
    {"kFileReadFailed", u8"błąd odczytu"},
    {"kFileWriteFailed", u8"błąd zapisu"},
    {"kFileReplaceFailed", u8"nie można zastąpić pliku"},
    {"kFileNoResources", u8"brak zasobów systemu"},
    {"kFileUnknownFailure", u8"nieznany błąd pliku"},
    {"kCabrillo3NotSaved", u8"Plik Cabrillo 3.0 nie został zapisany: "},
    {"kUsageSynopsis", u8"Użycie: zelvik [OPCJA]"},
    {"kUsageAbout",
     u8"Dziennik zawodów krótkofalarskich. Bez opcji otwiera okno programu; z opcją\npracuje bez okna."},
    {"kUsageOptions", u8"Opcje:"},
    {"kUsageFile", u8"PLIK"},
    {"kUsageLog", u8"LOG"},
    {"kUsageOutput", u8"WYNIK"},
    {"kUsageScore", u8"wypisuje wynik zawodów z pliku Cabrillo"},
    {"kUsageCabrillo3", u8"zapisuje log jako plik Cabrillo 3.0"},
    {"kUsageAdif", u8"zapisuje log jako plik ADIF"},
    {"kUsageVersion", u8"wypisuje nazwę i wersję programu"},
    {"kUsageHelp", u8"wypisuje ten opis"},
    {"kUsageNotes", u8"LOG to plik Cabrillo. Istniejący plik WYNIK zostaje zastąpiony; nie może to być\n"
                    u8"plik LOG pod żadną nazwą. Wiersze pliku Cabrillo 3.0, których polecenie nie\n"
                    u8"wczytało, są wymienione na standardowym wyjściu błędów.\n"
                    u8"\n"
                    u8"Kod wyjścia: 0, gdy polecenie się udało; 1, gdy pliku nie można odczytać lub\n"
                    u8"zapisać albo nie jest to plik Cabrillo; 2, gdy opcje są błędne."},
    {"kUsageUnknownOption", u8"nieznana opcja: "},
    {"kUsageMissingFile", u8"brak pliku po opcji "},
    {"kUsageExtraArgument", u8"zbędny argument: "},
    {"kUsageNoValue", u8"opcja nie przyjmuje wartości: "},
    {"kVoiceNoFile", u8"nie wybrano pliku dźwiękowego"},
    {"kVoiceEmptyFile", u8"plik jest pusty"},
    {"kVoiceNotWav", u8"to nie jest plik WAV"},
    {"kVoiceDamagedWav", u8"uszkodzony nagłówek pliku WAV"},
    {"kVoiceCompressed", u8"plik WAV jest skompresowany; zapisz go jako PCM 16 bitów"},
    {"kVoiceSampleFormat", u8"nieobsługiwany format próbek; zapisz plik jako PCM 16 bitów"},
    {"kVoiceChannels", u8"plik WAV musi mieć jeden lub dwa kanały"},
    {"kVoiceSampleRate", u8"nieobsługiwana częstotliwość próbkowania"},
    {"kVoiceNoSound", u8"plik nie zawiera dźwięku"},
    {"kVoiceNoOutput", u8"brak wyjścia dźwięku (serwer dźwięku nie działa?)"},
    {"kVoiceFormatRefused", u8"wyjście dźwięku nie przyjmuje tego formatu"},
    {"kVoiceSoundFailed", u8"błąd odtwarzania dźwięku"},
    {"kVoicePttRefused", u8"radio nie włączyło nadawania: "},
    {"kVoiceWithoutPtt", u8" (bez PTT: sterowanie radiem wyłączone, nadaje VOX)"},
    {"kKeyerUnknownMacro", u8"nieznane makro {%s}"},
    {"kKeyerUnclosedMacro", u8"brak nawiasu } zamykającego makro {%s"},
    {"kKeyerNotMorse", u8"znaku \"%s\" nie można nadać telegrafią"},
    {"kKeyerControlCharacter", u8"niedozwolony znak sterujący (kod %d)"},
    {"kKeyerTextTooLong", u8"za długi tekst: %d znaków, można najwyżej %d"},
    {"kKeyerCaptionTooLong", u8"za długi opis klawisza: %d znaków, można najwyżej %d"},
    {"kKeyerNoHost", u8"nie podano adresu komputera z cwdaemon"},
    {"kKeyerBadPort", u8"port cwdaemon musi mieć numer od 1 do 65535, a nie %d"},
    {"kKeyerHostNotFound", u8"klucz CW: nie znaleziono komputera %s"},
    {"kKeyerNotRunning", u8"klucz CW: pod adresem %s nie działa cwdaemon"},
    {"kKeyerNoAnswer", u8"klucz CW nie odpowiada (%s)"},
    {"kKeyerNetworkFault", u8"klucz CW: nie można wysłać tekstu pod adres %s"},
    {"kRigKeyerRefused", u8"klucz radia: %s"},
};

using test::utf8;

// What Qt's own Windows-1250 encoder makes of a text; nothing when it cannot hold it.
std::optional<std::string> qtWindows1250(const QString& text) {
    // A new encoder for each text, and a stateless one, so neither an error nor a half-read
    // character of one text can carry over into the next.
    QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
    // An encoding asked for by name may be lacking in a Qt build. This names that cause, where
    // otherwise only differing bytes would be reported.
    EXPECT_TRUE(encoder.isValid());
    // The type is spelled out for a reason: encode() returns a proxy that converts only when it is
    // assigned to a byte array. With auto, nothing would have been encoded yet when hasError() is
    // asked.
    const QByteArray bytes = encoder.encode(text);
    // The bytes alone do not tell a failure, because the encoder puts a substitute where a
    // character has no code. The error flag is therefore asked, and only after the conversion has
    // run.
    if (encoder.hasError())
        return std::nullopt;
    // Keeps the full length, zero bytes included, so a text with a NUL inside would come out
    // longer than the catalogue's bytes, which are read up to the first zero.
    return bytes.toStdString();
}

// Goes both ways for each entry: source to bytes by Qt, then bytes to text by fromWindows1250. For
// "Błąd" the source has six UTF-8 bytes, two each for ł and ą; the compiled form must be the four
// bytes 42 B3 B9 64, and these must turn back into the same four letters.
TEST(Messages, CompiledBytesAreWhatQtsEncoderMakesOfEachText) {
    for (const CatalogueEntry& entry : kCatalogue) {
        const QString text = utf8(entry.source);
        // Both sides are optionals, so a text Qt cannot encode compares as nothing against
        // something and fails under its name. As an EXPECT it lets the loop go on to the remaining
        // entries.
        EXPECT_EQ(qtWindows1250(text), std::optional<std::string>(entry.bytes)) << entry.name;
        // The windows show the bytes back as the text written.
        EXPECT_EQ(fromWindows1250(entry.bytes), text) << entry.name;
    }
}

// Matches the two tables in both directions: the first loop finds catalogue texts that kExpected
// lacks or words differently, the second finds expected texts the catalogue no longer has. Adding,
// renaming or removing a message therefore means changing both places.
TEST(Messages, EachTextReadsAsTheOperatorMustSeeIt) {
    // Collects the catalogue's names for the second loop, since kCatalogue is a plain array
    // without a lookup by name.
    std::set<std::string> named;
    for (const CatalogueEntry& entry : kCatalogue) {
        named.insert(entry.name);
        const auto expected = kExpected.find(entry.name);
        // Has to be an ASSERT: the next line dereferences the iterator, which must not happen at
        // end(). The test stops at the first name without an expected text, so further missing
        // ones show up only after that one is added.
        ASSERT_NE(expected, kExpected.end()) << entry.name << " has no expected text here";
        // Compares the source text, not the bytes. The bytes are tied to the source by the test
        // above, so the two tests together tie what the core holds to the wording expected here.
        EXPECT_EQ(utf8(entry.source), utf8(expected->second)) << entry.name;
    }
    // Without this direction a text dropped from the catalogue, or the old name of a renamed one,
    // would stay in kExpected unnoticed.
    for (const auto& [name, text] : kExpected)
        EXPECT_TRUE(named.count(name)) << name << " is no text of the catalogue";
}

// Every character the compiled conversion knows: ASCII and the Polish letters.
TEST(Messages, CompiledConversionAgreesWithQtOnEveryCharacterItKnows) {
    // Being constexpr, the conversion has to be finished by the compiler. Nine small letters, a
    // blank and nine capitals make 37 bytes of UTF-8 and must become 19 bytes.
    constexpr const char* letters = windows1250<u8"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ">;
    EXPECT_EQ(qtWindows1250(utf8(u8"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ")), std::optional<std::string>(letters));
    // Codes 1 to 127 in ascending order, the control characters as escapes. Zero is left out
    // because it would end the text at once.
    constexpr const char* ascii =
        windows1250<u8"\x01\x02\x03\x04\x05\x06\x07\x08\t\n\x0b\x0c\r\x0e\x0f"
                    u8"\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f"
                    u8" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                    u8"[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\x7f">;
    // Built from the numbers and not copied from the literal above, so a character missing,
    // doubled or out of place there shows up as a difference.
    QString every;
    for (int code = 1; code < 0x80; ++code)
        every += QChar(code);
    // For ASCII the Windows-1250 byte equals the character's code, so both sides are the 127 bytes
    // 01 to 7F.
    EXPECT_EQ(qtWindows1250(every), std::optional<std::string>(ascii));
}

// A character the conversion does not know stops the build where a catalogue text holds it; here the
// question is asked without stopping it.
static_assert(ConvertsToWindows1250<u8"Zażółć gęślą jaźń">);
// From here on the refusals are checked. If the conversion came to accept one of these texts, this
// file would no longer compile.
static_assert(!ConvertsToWindows1250<u8"ñ">);                // in Windows-1250, but no Polish letter
// One unknown character refuses the whole text: the five letters before the ellipsis would convert
// by themselves. Windows-1250 does have the ellipsis, at 85, so being in the code page is not
// enough.
static_assert(!ConvertsToWindows1250<u8"Radio…">);           // likewise
static_assert(!ConvertsToWindows1250<u8"Жук">);              // not in Windows-1250 at all
// The digits and the blank are plain ASCII; the refusal comes from the last character, which takes
// four bytes in UTF-8.
static_assert(!ConvertsToWindows1250<u8"73 \U0001F600">);    // outside the basic plane
// The escape is a single NUL, as the letter o cannot continue an octal number. The check has to
// look at the literal's whole length: stopping at the NUL, it would see only "end" and accept it.
static_assert(!ConvertsToWindows1250<u8"end\0of the text">); // a NUL would cut the core's text short

} // namespace
} // namespace zelvik
