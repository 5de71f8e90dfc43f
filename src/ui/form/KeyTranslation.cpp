#include "KeyTranslation.h"

#include "Windows1250.h"

#include <QKeyEvent>

namespace zelvik {

namespace {
struct KeyRow {
    int qt;
    std::uint16_t vk;
};
constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},    {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},  {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},  {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
};
} // namespace

std::uint16_t virtualKey(const QKeyEvent& event) {
    const int key = event.key();
    // Digits and letters share their codes with Qt's key codes.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<std::uint16_t>(key);
    for (const KeyRow& row : kKeys)
        if (row.qt == key)
            return row.vk;
    return 0;
}

Modifiers modifiersOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::AltModifier), m.testFlag(Qt::ControlModifier)};
}

std::optional<char> typedCharacter(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return std::nullopt;
    // Tab moves between the controls before any field's key-press rule could see (and swallow) it.
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return std::nullopt;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return kEnter;
    if (event.key() == Qt::Key_Backspace)
        return kBackspace;
    const QString text = event.text();
    if (text.size() != 1)
        return std::nullopt;
    const auto bytes = toWindows1250(text);
    if (!bytes || bytes->size() != 1)
        return std::nullopt;
    return bytes->front();
}

bool isMenuKey(const QKeyEvent& event) {
#ifdef Q_OS_MACOS
    // There the Option key, which Qt reports as Alt, types letters (Polish ones among them).
    Q_UNUSED(event);
    return false;
#else
    const Qt::KeyboardModifiers m = event.modifiers();
    return m.testFlag(Qt::AltModifier) && !m.testFlag(Qt::ControlModifier) && !event.text().isEmpty();
#endif
}

} // namespace zelvik
