#pragma once

#include <span>
#include <string_view>

#include "screenkit/console.h"
#include "screenkit/screen_model.h"

namespace screenkit {

// A run of text written on one row in one colour pair.
struct TextPiece {
    std::string_view text;
    ColourPair colour = normalColours;
};

// Writes the pieces one after the other at the cursor and ends the line with the last. A piece
// in other colours is set in them and followed by a return to normal colours. No pieces make a
// blank line.
void writePieces(Console& console, std::span<const TextPiece> pieces);

}  // namespace screenkit
