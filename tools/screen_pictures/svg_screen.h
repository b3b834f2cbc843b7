#pragma once

#include <string>
#include <string_view>

#include "screenkit/screen_model.h"

namespace screenpictures {

// How a screen is laid out in the picture, in SVG user units. The cells are twice as tall as
// they are wide, as on the text console, and the text of each row sits on one baseline.
namespace layout {
inline constexpr int cellWidth = 12;
inline constexpr int cellHeight = 24;
inline constexpr int margin = 12;    // black border around the 80x25 cells
inline constexpr int baseline = 18;  // from the top of a cell
inline constexpr int fontSize = 20;
inline constexpr int width = 2 * margin + screenkit::ScreenModel::columnCount * cellWidth;
inline constexpr int height = 2 * margin + screenkit::ScreenModel::rowCount * cellHeight;
}  // namespace layout

// The screen as a standalone SVG picture: the 16 colours of the text palette, the backgrounds
// of inverse areas as rectangles, the box-drawing and block glyphs as drawn lines and areas (so
// that frames join whatever font the viewer has), every other glyph as monospace text, and the
// cursor when it is shown. `title` becomes the picture's accessible title.
//
// The output depends on the screen and the title only, so that a picture can be compared byte
// for byte with one made earlier.
std::string svgOfScreen(const screenkit::ScreenModel& screen, std::string_view title);

// The RGB colour, as "#rrggbb", of a palette entry 0 to 15.
std::string_view paletteColour(int index);

}  // namespace screenpictures
