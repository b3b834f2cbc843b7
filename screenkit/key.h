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

// What Ctrl with a letter sends: the letter's place in the alphabet, Ctrl+A being 1.
constexpr std::uint8_t ctrl(char letter) {
    return static_cast<std::uint8_t>(letter - 'A' + 1);
}

// The character codes the programs tell apart by name.
namespace keycode {
inline constexpr std::uint8_t ctrlC = ctrl('C');
inline constexpr std::uint8_t backspace = ctrl('H');
inline constexpr std::uint8_t tab = ctrl('I');
inline constexpr std::uint8_t lineFeed = ctrl('J');  // Ctrl+J
inline constexpr std::uint8_t enter = ctrl('M');
inline constexpr std::uint8_t ctrlT = ctrl('T');
inline constexpr std::uint8_t ctrlU = ctrl('U');
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t ctrlBackslash = 28;
inline constexpr std::uint8_t ctrlRightBracket = 29;
// The series' "no key" code (the glyph ², typed on some keyboards): it never counts as a key
// press, so it can neither end a wait nor change a line being typed. The console drops it
// wherever it reads a key.
inline constexpr std::uint8_t notAKeyPress = 253;
}  // namespace keycode

constexpr bool isKeyPress(Key key) {
    return !key.isCharacter(keycode::notAKeyPress);
}

// The editing keys that can also be typed as Ctrl with a letter or a bracket, and their Ctrl
// forms: the one table of them.
struct CtrlForm {
    std::uint8_t code;
    KeyName name;
};

inline constexpr CtrlForm ctrlForms[] = {
    {keycode::ctrlRightBracket, KeyName::Left},
    {keycode::ctrlBackslash, KeyName::Right},
    {ctrl('B'), KeyName::CtrlLeft},
    {ctrl('F'), KeyName::CtrlRight},
    {ctrl('K'), KeyName::Home},
    {ctrl('N'), KeyName::End},
    {ctrl('E'), KeyName::CtrlEnd},
    {ctrl('R'), KeyName::Insert},
};

// A Ctrl form as the named key it stands for; any other key as it is.
constexpr Key withCtrlFormNamed(Key key) {
    if (key.name != KeyName::Character) return key;
    for (const CtrlForm& form : ctrlForms) {
        if (form.code == key.code) return Key::named(form.name);
    }
    return key;
}

}  // namespace screenkit
