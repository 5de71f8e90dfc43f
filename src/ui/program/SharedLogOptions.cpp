/*
 * Turns free text into station names, operator calls and sslmode values, and finds the first blank
 * required server field. The text functions trim first, then test the characters or look the value
 * up, and give an empty result instead of a repaired one.
 */
#include "SharedLogOptions.h"

#include "TextRules.h"

namespace zelvik {

namespace {
struct RequiredField {
    SharedLogField field;
    QString SharedLogSettings::*member;
};
constexpr RequiredField kRequiredFields[] = {
    {SharedLogField::Host, &SharedLogSettings::host},
    {SharedLogField::Database, &SharedLogSettings::database},
    {SharedLogField::Station, &SharedLogSettings::station},
};

bool allTaken(const QString& text, bool (*takes)(char)) {
    // Codes above 127 are refused before narrowing to char: U+0141 would otherwise become 0x41 and
    // pass as 'A'. An empty text passes.
    for (const QChar c : text)
        if (c.unicode() > 127 || !takes(char(c.unicode())))
            return false;
    return true;
}
} // namespace

bool stationNameTakes(char c) {
    return operatorCallTakes(c) || c == '-' || c == '_';
}

bool operatorCallTakes(char c) {
    return isAsciiLetter(c) || isDigit(c) || c == '/';
}

QString stationNameOf(const QString& text) {
    const QString name = text.trimmed();
    // The whole name is tested before the cut: "multi-station-1" gives "MULTI-STATIO", but a bad
    // character beyond the twelfth still refuses it.
    return allTaken(name, stationNameTakes) ? name.left(kStationNameLimit).toUpper() : QString();
}

QString operatorCallOf(const QString& text) {
    const QString call = text.trimmed();
    return call.size() <= kOperatorCallLimit && allTaken(call, operatorCallTakes) ? call.toUpper()
                                                                                  : QString();
}

std::optional<QLatin1String> sslModeOf(const QString& text) {
    const QString mode = text.trimmed().toLower();
    for (const QLatin1String known : kSslModes)
        if (mode == known)
            return known;
    return std::nullopt;
}

std::optional<SharedLogField> missingSharedLogField(const SharedLogSettings& server) {
    // Table order decides which field is reported first.
    for (const RequiredField& required : kRequiredFields)
        if ((server.*required.member).trimmed().isEmpty())
            return required.field;
    return std::nullopt;
}

} // namespace zelvik
