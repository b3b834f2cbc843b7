/*
 * Writes a row of coloured pieces through the console, switching colours around each highlighted
 * piece.
 */
#include "screenkit/text_piece.h"

namespace screenkit {

void writePieces(Console& console, std::span<const TextPiece> pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TextPiece& piece = pieces[i];
        const bool highlighted = piece.colour != normalColours;
        if (highlighted) console.setColour(piece.colour);
        // Only the last piece ends the line, so all pieces share the cursor's row.
        if (i + 1 == pieces.size()) {
            console.writeTextAndEndLine(piece.text);
        } else {
            console.writeText(piece.text);
        }
        if (highlighted) console.setColour(normalColours);
    }
    if (pieces.empty()) console.writeTextAndEndLine();
}

}  // namespace screenkit
