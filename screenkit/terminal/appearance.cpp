#include "appearance.h"

#include <array>

#include "../cp437.h"

namespace screenkit {
namespace {

// The text-mode palette lists blue before red, ANSI the other way round: text-mode colour n
// is ANSI colour ansiOfPc[n]. Brown is ANSI yellow.
constexpr std::array<std::uint8_t, 8> ansiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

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

}  // namespace screenkit
