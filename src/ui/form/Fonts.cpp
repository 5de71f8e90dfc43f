/*
 * Registers the families Qt turns to when a named one is absent, and builds the two window fonts,
 * which share one pixel size.
 */
#include "Fonts.h"

#include <QStringList>

namespace zelvik {

namespace {
constexpr int kFontPixels = 11;
}

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

QFont dialogFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    // A size in pixels does not grow with the screen's dots per inch, as one in points would, so
    // captions keep to controls placed in pixels.
    font.setPixelSize(kFontPixels);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont fixedPitchFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(kFontPixels);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace zelvik
