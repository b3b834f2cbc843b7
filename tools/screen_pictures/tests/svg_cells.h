#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screenkit/screen_model.h"

namespace screenpictures::testing {

// What a picture shows in one cell, read back from its SVG elements.
struct ShownCell {
    std::uint8_t code = ' ';
    int foreground = -1;  // -1: no glyph element covers the cell
    int background = 0;
    bool blinks = false;
};

struct ShownCursor {
    int row;
    int column;
    int height;
};

// A straight line of a drawn glyph, in the cell's own units.
struct GlyphLine {
    int x1, y1, x2, y2;
};

struct ShownScreen {
    std::array<ShownCell, screenkit::ScreenModel::rowCount * screenkit::ScreenModel::columnCount>
        cells{};
    std::optional<ShownCursor> cursor;
    std::string title;

    ShownCell& at(int row, int column) {
        return cells[(row - 1) * screenkit::ScreenModel::columnCount + column - 1];
    }
};

// Reads the cells back from the elements the picture writer makes: background rectangles,
// runs of text, placed glyphs and the cursor. Any element it does not know fails the test.
ShownScreen shownScreenOfSvg(std::string_view svg);

// The lines of each drawn glyph defined in the picture, by code.
std::vector<GlyphLine> glyphLinesOfSvg(std::string_view svg, std::uint8_t code);

}  // namespace screenpictures::testing
