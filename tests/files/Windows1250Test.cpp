#include "Windows1250.h"
#include "Messages.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>

namespace zelvik {
namespace {

// The nine Polish letters in both cases and their Windows-1250 codes.
const char8_t kPolishUtf8[] = u8"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ";
const std::string kPolish1250 = "\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf \xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf";

QString utf8(const char8_t* text) {
    return QString::fromUtf8(text);
}

TEST(Windows1250, PolishLettersConvertBothWays) {
    const auto bytes = toWindows1250(utf8(kPolishUtf8));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, kPolish1250);
    EXPECT_EQ(fromWindows1250(kPolish1250), utf8(kPolishUtf8));
}

TEST(Windows1250, EveryByteSurvivesTheRoundTrip) {
    // Windows-1250 leaves a few codes unassigned; every assigned one must come back as the same byte.
    for (int code = 1; code < 256; ++code) {
        const std::string byte(1, static_cast<char>(code));
        const QString text = fromWindows1250(byte);
        ASSERT_EQ(text.size(), 1) << code;
        if (text.at(0) == QChar::ReplacementCharacter)
            continue;
        const auto back = toWindows1250(text);
        ASSERT_TRUE(back.has_value()) << code;
        EXPECT_EQ(*back, byte) << code;
    }
}

TEST(Windows1250, CharactersOutsideTheCharacterSetAreRefused) {
    const char8_t* const refused[] = {
        u8"ñ",             // Spanish n with tilde: Windows-1250 has only the Polish ń
        u8"Жук",           // Cyrillic
        u8"SP9ABC 漢",     // CJK after plain text
        u8"73 \U0001F600", // outside the basic plane
        u8"ø",
    };
    for (const char8_t* text : refused)
        EXPECT_FALSE(toWindows1250(utf8(text)).has_value()) << utf8(text).toStdString();
}

// A refused text or a byte without a character leaves nothing behind for the next conversion.
TEST(Windows1250, EachConversionStandsAlone) {
    EXPECT_FALSE(toWindows1250(utf8(u8"Жук")).has_value());
    EXPECT_EQ(toWindows1250(utf8(u8"SP9ABC")), std::optional<std::string>("SP9ABC"));
    // Every byte alone and all of them in one text decode as a new decoder decodes them.
    std::string every;
    for (int code = 1; code < 256; ++code) {
        const std::string byte(1, static_cast<char>(code));
        every += byte;
        EXPECT_EQ(fromWindows1250(byte),
                  QStringDecoder("windows-1250").decode(QByteArray::fromStdString(byte)))
            << code;
    }
    EXPECT_EQ(fromWindows1250(every),
              QStringDecoder("windows-1250").decode(QByteArray::fromStdString(every)));
    EXPECT_EQ(fromWindows1250(kPolish1250), utf8(kPolishUtf8));
}

TEST(Windows1250, ShownTextsReplaceWhatTheyCannotHoldByQuestionMarks) {
    EXPECT_EQ(toWindows1250Lossy(utf8(u8"/tmp/łódź/Жук.cbr")), "/tmp/\xb3\xf3"
                                                               "d\x9f/???.cbr");
    EXPECT_EQ(toWindows1250Lossy(utf8(u8"73 \U0001F600 de SP9XYZ")), "73 ? de SP9XYZ");
    EXPECT_EQ(toWindows1250Lossy(utf8(kPolishUtf8)), kPolish1250);
}

TEST(Windows1250, UnicodePathsTravelAsUtf8) {
    const QString path = utf8(u8"/home/operator/Łódź/sp9xyz.cbr");
    EXPECT_EQ(fromUtf8Path(toUtf8Path(path)), path);
    EXPECT_EQ(toUtf8Path(path), "/home/operator/\xc5\x81\xc3\xb3\x64\xc5\xba/sp9xyz.cbr");
}

// Each message must read as written here, so a wrong escape in the byte literals is caught.
struct MessageCase {
    const char* name;
    std::string bytes;
    const char8_t* expected;
};

TEST(Windows1250, EveryMessageDecodesToItsPolishText) {
    const MessageCase cases[] = {
        {"kHeaderFirst", msg::kHeaderFirst, u8"Należy najpierw uzupełnic nagłówek pliku Cabrillo!"},
        {"kNoWorkedCall", msg::kNoWorkedCall, u8"Brak znaku stacji!"},
        {"kCaptionError", msg::kCaptionError, u8"Błąd"},
        {"kCaptionInfo", msg::kCaptionInfo, u8"Informacja"},
        {"kCaptionQuestion", msg::kCaptionQuestion, u8"Uwaga"},
        {"kCaptionWarning", msg::kCaptionWarning, u8"Ostrzeżenie"},
        {"kNeedOwnCall", msg::kNeedOwnCall,
         u8"Proszę wprowadzić znak używany podczas zawodów!\nWszystkie niebieskie pola muszą być "
         u8"wypełnione!"},
        {"kNeedName", msg::kNeedName,
         u8"Proszę wprowadzić imię i nazwisko!\nWszystkie niebieskie pola muszą być wypełnione!"},
        {"kNeedAddress", msg::kNeedAddress,
         u8"Proszę wprowadzić adres!\nWszystkie niebieskie pola muszą być wypełnione!"},
        {"kUnsavedQuit", msg::kUnsavedQuit, u8"Plik Cabrillo nie został zapisany!\nZapisać?"},
        {"kUnsavedClose", msg::kUnsavedClose, u8"Plik Cabrillo nie jest jeszcze zapisany!\nZapisać?"},
        {"kTimeFormat", msg::kTimeFormat, u8"Błędny format czasu!"},
        {"kTimeDigits", msg::kTimeDigits, u8"Niewłaściwe dane w polu czasu!"},
        {"kDateFormat", msg::kDateFormat, u8"Błędny format daty!"},
        {"kDateDigits", msg::kDateDigits, u8"Niewłaściwe dane w polu daty!"},
        {"kAutoIncrementTicking", msg::kAutoIncrementTicking,
         u8"Aby uaktywnić funkcję ZWIĘKSZ AUTOMATYCZNIE, w polu NADAWANA GRUPA KONTROLNA\nmogą znajdować się "
         u8"wyłącznie cyfry!\nJeśli grupą kontrolną był kolejny numer QSO, wprowadź w to pole numer nadany "
         u8"przy "
         u8"pierwszym QSO\ni włącz funkcję ponownie.\n"},
        {"kAutoIncrementChange", msg::kAutoIncrementChange,
         u8"Przy aktywnej funkcji ZWIĘKSZ AUTOMATYCZNIE, do tego pola można wprowadzać tylko cyfry!\nJeśli "
         u8"nadawany była grupa kontrolna zawierająca litery (lokator, województwo) wyłącz funkcję\nZWIĘKSZ "
         u8"AUTOMATYCZNIE i ponownie wprowadź grupę."},
        {"kOverwritePrefix + kOverwriteSuffix",
         std::string(msg::kOverwritePrefix) + "x" + msg::kOverwriteSuffix,
         u8"Plik x istnieje.\nCzy zastąpić istniejący plik?"},
        {"kCabrilloSaved", msg::kCabrilloSaved, u8"Plik Cabrillo został zapisany!"},
        {"kAdifSaved", msg::kAdifSaved, u8"Plik ADIF został zapisany!"},
        {"kCaptionProgram", msg::kCaptionProgram, u8"Zelvik"},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(fromWindows1250(c.bytes), utf8(c.expected)) << c.name;
        // And the other way round: the text converts back to exactly the stored bytes.
        EXPECT_EQ(toWindows1250(utf8(c.expected)), std::optional<std::string>(c.bytes)) << c.name;
    }
}

} // namespace
} // namespace zelvik
