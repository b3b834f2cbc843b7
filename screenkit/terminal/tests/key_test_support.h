/*
 * Test helpers for keys: a printer that lets GoogleTest show a Key in failure messages, and short
 * constexpr builders and constants in namespace keys so expected key sequences read compactly.
 * Named keys carry only their KeyName; Alt and function keys pair a KeyName with a code.
 */
#pragma once

#include <ostream>

#include "screenkit/key.h"

namespace screenkit {

// Found by GoogleTest through argument-dependent lookup in namespace screenkit; both fields are
// cast to int so a uint8_t prints as a number, not as a raw character.
inline void PrintTo(const Key& key, std::ostream* out) {
    *out << "{name " << static_cast<int>(key.name) << ", code " << static_cast<int>(key.code)
         << "}";
}

namespace keys {
inline constexpr Key ch(std::uint8_t code) {
    return Key::character(code);
}
inline constexpr Key alt(std::uint8_t code) {
    return Key::named(KeyName::Alt, code);
}
inline constexpr Key fn(std::uint8_t number) {
    return Key::named(KeyName::Function, number);
}
inline constexpr Key up = Key::named(KeyName::Up);
inline constexpr Key down = Key::named(KeyName::Down);
inline constexpr Key left = Key::named(KeyName::Left);
inline constexpr Key right = Key::named(KeyName::Right);
inline constexpr Key ctrlLeft = Key::named(KeyName::CtrlLeft);
inline constexpr Key ctrlRight = Key::named(KeyName::CtrlRight);
inline constexpr Key home = Key::named(KeyName::Home);
inline constexpr Key end = Key::named(KeyName::End);
inline constexpr Key ctrlEnd = Key::named(KeyName::CtrlEnd);
inline constexpr Key insert = Key::named(KeyName::Insert);
inline constexpr Key del = Key::named(KeyName::Delete);
inline constexpr Key pageUp = Key::named(KeyName::PageUp);
inline constexpr Key pageDown = Key::named(KeyName::PageDown);
inline constexpr Key shiftTab = Key::named(KeyName::ShiftTab);
inline constexpr Key other = Key::named(KeyName::Other);
inline constexpr Key endOfInput = Key::named(KeyName::EndOfInput);
// Enter, Escape and Backspace are plain characters with the ASCII codes 13, 27 and 8, not named
// keys.
inline constexpr Key enter = Key::character(13);
inline constexpr Key esc = Key::character(27);
inline constexpr Key backspace = Key::character(8);
}  // namespace keys

}  // namespace screenkit
