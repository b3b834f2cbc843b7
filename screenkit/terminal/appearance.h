#pragma once

#include <cstdint>

#include "screenkit/screen_model.h"

namespace screenkit {

// How a cell is shown, in the terminal's own terms.
//
// `foreground` is what a glyph is drawn in: 0-7 the ANSI colours (black, red, green, yellow,
// blue, magenta, cyan, white), 8-15 their bright forms, or the terminal's own foreground, plain
// or bold. `background` is what a blank shows: 0-7 the ANSI colours, the terminal's own
// background, or the terminal's own colours swapped (reverse video, where a blank shows as a
// block of the foreground colour). Keeping reverse video with the background lets a blank cell
// be judged by its background alone, whatever the terminal's colours are.
struct TerminalAttributes {
    static constexpr std::uint8_t ownForeground = 16;
    static constexpr std::uint8_t ownForegroundBold = 17;
    static constexpr std::uint8_t ownBackground = 8;
    static constexpr std::uint8_t ownColoursReversed = 9;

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

// What the terminal can show: every glyph (a UTF-8 locale) or plain ASCII only.
enum class GlyphSet : std::uint8_t { Unicode, Ascii };
// Whether colours may be sent at all.
enum class ColourUse : std::uint8_t { Palette, None };

// The glyphs and colours a terminal is given, chosen from its locale and from the user's wish
// for no colour. Without colours the cells keep what sets them apart: a pair on a coloured
// background (the inverse labels) shows in reverse video, a coloured word on black (the
// highlighted words) in bold, everything else in the terminal's own colours.
class TerminalAppearance : public Appearance {
  public:
    TerminalAppearance(GlyphSet glyphs, ColourUse colours) : glyphs_(glyphs), colours_(colours) {}
    char32_t glyphOf(std::uint8_t code) const override;
    TerminalAttributes attributesOf(ColourPair colour) const override;

  private:
    GlyphSet glyphs_;
    ColourUse colours_;
};

// A printable ASCII character that reads like the code page 437 glyph: box drawings become
// '-', '=', '|' and '+', shades and blocks '#', accented letters their base letter.
char asciiOfCp437(std::uint8_t code);

}  // namespace screenkit
