/*
 * Checks that the column tables for a QSO line and the composer agree with each other. Two tests
 * look at the tables alone: order, overlap and parts inside their fields. The main test starts
 * from an ordinary contact, changes one field per marker case, composes the line and compares it
 * column by column with the ordinary line, then reads it back and composes it again. The last two
 * cut smaller parts out of a full line and fields out of a line that ends early. Columns count
 * from 1 and include both ends.
 */
#include "QsoLineLayout.h"

#include "QsoFields.h"
#include "QsoLineComposer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zelvik {
namespace {

// A contact with nothing unusual in it; each case below changes one field.
QsoFields ordinaryFields() {
    // RadioFrequency is left unset here, so a case that needs a radio's kHz in the line must set
    // it itself.
    QsoFields f;
    f.QsoDate = "2024-07-13";
    f.QsoTime = "12:05";
    f.BandIndex = 3; // 20M
    f.ModeIndex = 0; // SSB
    f.WorkedCall = "N1CALL";
    f.RstSent = "59";
    f.RstReceived = "59";
    f.ExchangeSent = "28";
    f.ExchangeReceived = "PZK";
    return f;
}
const std::string kOrdinaryOwnCall = "N0CALL";

// The composer takes the own call as a separate argument, so it stands beside the fields. The
// defaults make a fresh object the ordinary contact, and a setter has only its marker to change.
struct Marked {
    QsoFields fields = ordinaryFields();
    std::string ownCall = kOrdinaryOwnCall;
};

// A marker in one field: the values set, and the marker as the line holds it before its field's fill
// (capitals, no colon in the time, no blanks in the received exchange).
struct MarkerCase {
    const char* name;
    LineField field;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(Marked&);
    // Given uncut even when too long for the field; filled() does the cutting.
    std::string inLine;
};

// Every field of kQsoLineFields needs at least one row here, or the composer test fails. A marker
// must differ from the ordinary value, otherwise a field the composer did not write from it would
// go unnoticed.
const MarkerCase kMarkers[] = {
    {"radio frequency", LineField::Frequency,
     [](Marked& m) {
         // The band has to match the frequency: 144'390'000 Hz gives "144390" only on 2M, while on
         // another band the line would take that band's fixed text.
         m.fields.BandIndex = 6; // 2M
         m.fields.RadioFrequency = 144'390'000;
     },
     "144390"},
    {"band's own text", LineField::Frequency, [](Marked& m) { m.fields.BandIndex = 0; }, "  1800"},
    {"mode", LineField::Mode, [](Marked& m) { m.fields.ModeIndex = 1; }, " CW "},
    {"date", LineField::Date, [](Marked& m) { m.fields.QsoDate = "1999-12-31"; }, "1999-12-31"},
    {"time", LineField::Time, [](Marked& m) { m.fields.QsoTime = "23:59"; }, "2359"},
    {"own call", LineField::OwnCall, [](Marked& m) { m.ownCall = "sp9abc/mm"; }, "SP9ABC/MM"},
    {"own call as wide as its field", LineField::OwnCall, [](Marked& m) { m.ownCall = "SP9ABCDEFGHIJK"; },
     "SP9ABCDEFGHIJK"},
    {"own call too long", LineField::OwnCall, [](Marked& m) { m.ownCall = "SP9ABCDEFGHIJKLM"; },
     "SP9ABCDEFGHIJKLM"},
    {"RST sent", LineField::RstSent, [](Marked& m) { m.fields.RstSent = "579"; }, "579"},
    {"RS sent", LineField::RstSent, [](Marked& m) { m.fields.RstSent = "57"; }, "57"},
    {"sent exchange", LineField::ExchangeSent, [](Marked& m) { m.fields.ExchangeSent = "kr07"; }, "KR07"},
    {"sent exchange too long", LineField::ExchangeSent,
     [](Marked& m) { m.fields.ExchangeSent = "123456789"; }, "123456789"},
    {"worked call", LineField::WorkedCall, [](Marked& m) { m.fields.WorkedCall = "dl1xyz/p"; }, "DL1XYZ/P"},
    {"worked call too long", LineField::WorkedCall,
     [](Marked& m) { m.fields.WorkedCall = "DL1XYZABCDEFGHIJ"; }, "DL1XYZABCDEFGHIJ"},
    {"RST received", LineField::RstReceived, [](Marked& m) { m.fields.RstReceived = "339"; }, "339"},
    {"RS received", LineField::RstReceived, [](Marked& m) { m.fields.RstReceived = "33"; }, "33"},
    {"received exchange", LineField::ExchangeReceived, [](Marked& m) { m.fields.ExchangeReceived = "ab 12"; },
     "AB12"},
    {"received exchange too long", LineField::ExchangeReceived,
     [](Marked& m) { m.fields.ExchangeReceived = "12345678"; }, "12345678"},
};

// Null gives the ordinary line. Each call starts from a new Marked, so no marker carries over into
// the next case.
std::string composed(const MarkerCase* marker) {
    Marked m;
    if (marker)
        marker->set(m);
    return composeQsoLine(m.fields, m.ownCall);
}

// The field's text as its fill puts the marker in its columns: as given, or left-aligned, filled with
// blanks or cut to the field.
std::string filled(std::string text, const LineFieldColumns& field) {
    // For a 14-column call, "SP9ABC/MM" gets five blanks and the 16 characters of
    // "SP9ABCDEFGHIJKLM" lose their last two. Text marked AsGiven is not adjusted, so its row must
    // already have the field's exact width.
    if (field.fill != LineFill::AsGiven)
        text.resize(field.columns.width(), ' ');
    return text;
}

std::string nameOf(LineField field) {
    return std::to_string(static_cast<int>(field));
}

TEST(QsoLineLayout, FieldsFollowTheHeadInOrderWithinTheLine) {
    std::size_t previousLast = kQsoLineHead.size();
    for (const LineFieldColumns& field : kQsoLineFields) {
        SCOPED_TRACE(nameOf(field.field));
        EXPECT_LE(field.columns.first, field.columns.last);
        // Strictly greater allows fields that touch but none that overlap. It also keeps the
        // unsigned gap calculation in expectMarkerInItsField from wrapping below zero.
        EXPECT_GT(field.columns.first, previousLast);
        EXPECT_LE(field.columns.last, kQsoLineLength);
        previousLast = field.columns.last;
    }
}

// A part reaching outside its field could not be cut from the field's text alone, as
// cutPartOfField does.
TEST(QsoLineLayout, PartsLieInTheirFields) {
    for (const LinePartColumns& part : kQsoLineParts) {
        SCOPED_TRACE(static_cast<int>(part.part));
        const LineColumns field = columnsOf(part.field);
        EXPECT_LE(part.columns.first, part.columns.last);
        EXPECT_GE(part.columns.first, field.first);
        EXPECT_LE(part.columns.last, field.last);
    }
}

void expectMarkerInItsField(const MarkerCase& marker, const std::string& ordinary) {
    const std::string line = composed(&marker);
    EXPECT_EQ(line.size(), kQsoLineLength);
    EXPECT_EQ(line.substr(0, kQsoLineHead.size()), kQsoLineHead);
    std::size_t previousLast = kQsoLineHead.size();
    for (const LineFieldColumns& field : kQsoLineFields) {
        SCOPED_TRACE(nameOf(field.field));
        // Only the marked field may differ; the others must equal the ordinary line, which shows
        // up a marker that spills over.
        const std::string expected = field.field == marker.field
                                         ? filled(marker.inLine, field)
                                         : std::string(cutField(ordinary, field.field));
        EXPECT_EQ(cutField(line, field.field), expected);
        // With columns counted from 1, previousLast is also the zero-based index of the character
        // just after the previous field. Touching fields give a gap of 0 and compare two empty
        // strings.
        const std::size_t gap = field.columns.first - previousLast - 1;
        EXPECT_EQ(line.substr(previousLast, gap), std::string(gap, ' ')) << "gap before the field";
        previousLast = field.columns.last;
    }
    // The correction reads the line by the same table and writes it again unchanged.
    EXPECT_EQ(composeQsoLine(qsoFieldsOfLine(line), ownCallOfLine(line)), line);
}

// For every field of the table the composer puts a marker where the table says, filled as the table
// says, and nothing of it reaches another field or a gap.
TEST(QsoLineLayout, ComposerWritesEachFieldInItsColumns) {
    const std::string ordinary = composed(nullptr);
    for (const LineFieldColumns& field : kQsoLineFields) {
        bool marked = false;
        for (const MarkerCase& marker : kMarkers) {
            if (marker.field != field.field)
                continue;
            SCOPED_TRACE(marker.name);
            expectMarkerInItsField(marker, ordinary);
            marked = true;
        }
        // Makes a field newly added to the table fail until it has a marker.
        EXPECT_TRUE(marked) << "no marker for field " << nameOf(field.field);
    }
}

// Parts may overlap: from "144390" the megahertz are "144" and the band code is "44". Both ways of
// cutting, from the whole line and from the field's own text, must give the same piece.
TEST(QsoLineLayout, PartsCutTheirPiecesOfTheLine) {
    QsoFields f = ordinaryFields();
    f.BandIndex = 6; // 2M
    f.RadioFrequency = 144'390'000;
    f.ModeIndex = 1;
    f.QsoDate = "1999-12-31";
    f.QsoTime = "23:59";
    f.RstSent = "579";
    f.RstReceived = "339";
    const std::string line = composeQsoLine(f, kOrdinaryOwnCall);
    const struct {
        LinePart part;
        std::string_view text;
    } expected[] = {
        {LinePart::BandCode, "44"},   {LinePart::Megahertz, "144"},    {LinePart::MegahertzUnits, "4"},
        {LinePart::Kilohertz, "390"}, {LinePart::ModeLetters, "CW"},   {LinePart::Year, "1999"},
        {LinePart::Month, "12"},      {LinePart::Day, "31"},           {LinePart::Hour, "23"},
        {LinePart::Minute, "59"},     {LinePart::RstSentValue, "579"}, {LinePart::RstReceivedValue, "339"},
    };
    for (const LinePartColumns& part : kQsoLineParts) {
        SCOPED_TRACE(static_cast<int>(part.part));
        const auto row = std::find_if(std::begin(expected), std::end(expected),
                                      [&](const auto& e) { return e.part == part.part; });
        // Stops before row is dereferenced when a part of the table has no expected text.
        ASSERT_NE(row, std::end(expected)) << "no text expected for this part";
        EXPECT_EQ(cutPart(line, part.part), row->text);
        EXPECT_EQ(cutPartOfField(cutField(line, part.field), part.part), row->text);
    }
}

// The line breaks off after the hour: a field cut in the middle gives its remaining characters,
// and one that starts beyond the end gives empty text.
TEST(QsoLineLayout, ShortLineGivesWhatItHas) {
    const std::string line = "QSO: 14000 PH 2024-07-13 12";
    EXPECT_EQ(cutField(line, LineField::Date), "2024-07-13");
    EXPECT_EQ(cutField(line, LineField::Time), "12");
    EXPECT_EQ(cutPart(line, LinePart::Minute), "");
    EXPECT_EQ(cutField(line, LineField::WorkedCall), "");
}

} // namespace
} // namespace zelvik
