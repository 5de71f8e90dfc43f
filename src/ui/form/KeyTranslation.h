#pragma once

#include "EntryFieldRules.h"

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace zelvik {

// Qt's key events as the core's rules take them: a virtual-key code with the modifier set for the
// key-down rule, and one Windows-1250 character for the key-press rule.
std::uint16_t virtualKey(const QKeyEvent& event);
Modifiers modifiersOf(const QKeyEvent& event);
// The character the key types, or nothing: keys without text, keys held with Alt or Ctrl (menu and
// shortcut keys), Tab (the window's navigation) and characters Windows-1250 cannot hold.
std::optional<char> typedCharacter(const QKeyEvent& event);
// A character key held with Alt (without Ctrl, which with Alt is AltGr on some systems) is a menu key: it
// types nothing into a field, though Qt's edit fields would insert its text on some platforms.
bool isMenuKey(const QKeyEvent& event);

} // namespace zelvik
