#include "Windows1250.h"

#include "FileTestSupport.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>

namespace zelvik {
namespace {

// The nine Polish letters in both cases and their Windows-1250 codes.
const char8_t kPolishUtf8[] = u8"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ";
const std::string kPolish1250 = "\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf \xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf";

using test::utf8;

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

} // namespace
} // namespace zelvik
