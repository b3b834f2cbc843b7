#include "screenkit/terminal/appearance.h"

#include <array>
#include <string_view>

#include "screenkit/cp437.h"

namespace screenkit {
namespace {

// The text-mode palette lists blue before red, ANSI the other way round: text-mode colour n
// is ANSI colour ansiOfPc[n]. Brown is ANSI yellow.
constexpr std::array<std::uint8_t, 8> ansiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// Stand-ins for codes 0-31 (the glyphs of the control codes: faces, suits, notes, arrows)
// and for 127 (a house).
constexpr std::string_view asciiOfLowCodes = " oov****#o#oodd*><|!PS-|^v><L-^v";
constexpr char asciiOfHouse = '^';

// Stand-ins for codes 128-255, sixteen to a row.
constexpr std::string_view asciiOfHighCodes =
    "CueaaaaceeeiiiAA"   // 0x80 accented letters
    "EaAooouuyOUcLYPf"   // 0x90 accented letters, currencies, florin
    "aiounNao?--//!<>"   // 0xA0 accented letters, ordinals, quotes
    "###|++++++|+++++"   // 0xB0 shades, box drawings
    "++++-++++++++=++"   // 0xC0 box drawings
    "+++++++++++#####"   // 0xD0 box drawings, blocks
    "aBGpSsutFOOd8fen"   // 0xE0 Greek letters, infinity, intersection
    "=+><()/~o..vn2# ";  // 0xF0 symbols, no-break space

static_assert(asciiOfLowCodes.size() == 32);
static_assert(asciiOfHighCodes.size() == 128);

}  // namespace

char asciiOfCp437(std::uint8_t code) {
    if (code < 32) return asciiOfLowCodes[code];
    if (code < 127) return static_cast<char>(code);
    if (code == 127) return asciiOfHouse;
    return asciiOfHighCodes[code - 128];
}

char32_t PcAppearance::glyphOf(std::uint8_t code) const {
    return unicodeOfCp437(code);
}

TerminalAttributes PcAppearance::attributesOf(ColourPair colour) const {
    const int foreground = colour.foreground % 16;  // 16-31 are 0-15 blinking
    const int bright = foreground & 8;
    return {
        .foreground = static_cast<std::uint8_t>(ansiOfPc[foreground & 7] | bright),
        .background = ansiOfPc[colour.background & 7],  // no bright backgrounds
        .blink = colour.foreground >= 16,
    };
}

[[gnu::hot]] char32_t TerminalAppearance::glyphOf(std::uint8_t code) const {
    return glyphs_ == GlyphSet::Unicode ? unicodeOfCp437(code)
                                        : static_cast<char32_t>(asciiOfCp437(code));
}

[[gnu::hot]] TerminalAttributes TerminalAppearance::attributesOf(ColourPair colour) const {
    if (colours_ == ColourUse::Palette) return PcAppearance().attributesOf(colour);
    constexpr int normalForeground = normalColours.foreground;
    const bool reversed = (colour.background & 7) != 0;
    const bool bold = !reversed && (colour.foreground & 15) != normalForeground;
    return {
        .foreground =
            bold ? TerminalAttributes::ownForegroundBold : TerminalAttributes::ownForeground,
        .background =
            reversed ? TerminalAttributes::ownColoursReversed : TerminalAttributes::ownBackground,
        .blink = colour.foreground >= 16,
    };
}

}  // namespace screenkit
