#pragma once

#include <cstdint>

namespace screenkit {

// A key press as the keyboard reports it. Named keys live in their own enumeration so that
// they can never be confused with a character code.
enum class KeyName : std::uint8_t {
    Character,  // `code` holds the code page 437 character, control codes 1-31 included
    Up,
    Down,
    Left,
    Right,
    CtrlLeft,
    CtrlRight,
    Home,
    End,
    CtrlEnd,
    PageUp,
    PageDown,
    Insert,
    Delete,
    ShiftTab,
    Function,    // `code` holds the function key number, 1-12
    Alt,         // `code` holds the character typed with Alt
    Other,       // any key with no character: unknown sequences, unmappable characters
    EndOfInput,  // redirected keyboard input is used up, or the terminal went away
};

struct Key {
    KeyName name = KeyName::Other;
    std::uint8_t code = 0;

    static constexpr Key character(std::uint8_t c) { return {KeyName::Character, c}; }
    static constexpr Key named(KeyName n, std::uint8_t c = 0) { return {n, c}; }

    constexpr bool isCharacter(std::uint8_t c) const {
        return name == KeyName::Character && code == c;
    }
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

namespace keycode {
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t ctrlC = 3;
}  // namespace keycode

}  // namespace screenkit
