#pragma once

#include <cstdint>

#include "../screen_model.h"

namespace screenkit {

// The colours and blinking a cell is shown with, in the terminal's own terms: foreground 0-7
// the ANSI colours (black, red, green, yellow, blue, magenta, cyan, white), 8-15 their bright
// forms; background 0-7.
struct TerminalAttributes {
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool blink = false;
    friend constexpr bool operator==(const TerminalAttributes&,
                                     const TerminalAttributes&) = default;
};

// How the codes and colour pairs of the screen look on a terminal. The renderer asks only this,
// so a terminal that cannot show the glyphs or the colours gets an appearance of its own.
class Appearance {
  public:
    virtual ~Appearance() = default;
    // The character that shows a code page 437 code; U+0020 is a blank.
    virtual char32_t glyphOf(std::uint8_t code) const = 0;
    virtual TerminalAttributes attributesOf(ColourPair colour) const = 0;
};

// Every code page 437 glyph as its Unicode character, the text-mode palette as ANSI colours.
class PcAppearance : public Appearance {
  public:
    char32_t glyphOf(std::uint8_t code) const override;
    TerminalAttributes attributesOf(ColourPair colour) const override;
};

}  // namespace screenkit
