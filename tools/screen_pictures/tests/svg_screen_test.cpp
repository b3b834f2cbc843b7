/*
 * Tests svgOfScreen by filling a ScreenModel, rendering it, and reading the picture back with the
 * svg_cells readers. One test checks that every cell's glyph, foreground, background and blink
 * survive escaping, control codes, inverse runs and the last cell of the screen. The cursor cases
 * check where the cursor is drawn and how tall it is, by shape, visibility and a pending wrap. The
 * box-glyph cases check that each box-drawing glyph's lines meet the cell edges at fixed offsets
 * for their weight and never end loose, so that neighbouring glyphs join.
 */
#include "tools/screen_pictures/svg_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "screenkit/cp437.h"
#include "tools/screen_pictures/tests/svg_cells.h"

namespace screenpictures {
namespace {

using screenkit::ColourPair;
using screenkit::CursorShape;
using screenkit::ScreenModel;
using testing::GlyphLine;
using testing::glyphLinesOfSvg;
using testing::ShownScreen;
using testing::shownScreenOfSvg;

// Places codes in cells as they are, control codes included.
void put(ScreenModel& screen, int row, int column, std::string_view codes, ColourPair colour) {
    // The colour is set before the codes are written, one cell per code, moving one column to the
    // right for each.
    screen.setColour(colour);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        screen.setCell(row, column + static_cast<int>(i), static_cast<std::uint8_t>(codes[i]));
    }
}

// Both ends are included: codeRange(176, 223) gives 48 codes.
std::string codeRange(int first, int last) {
    std::string codes;
    for (int code = first; code <= last; ++code) codes += static_cast<char>(code);
    return codes;
}

TEST(SvgScreen, EveryCellReadsBackWithItsGlyphAndColours) {
    ScreenModel screen;
    // Markup characters and quotes check that text is escaped and that the reader unescapes it.
    put(screen, 1, 1, "Plain <text> & \"quotes\"", screenkit::normalColours);
    put(screen, 2, 10, " INVERSE ", screenkit::inverseColours);
    put(screen, 3, 1, "the ", screenkit::normalColours);
    put(screen, 3, 5, "cause", screenkit::highlightColours);
    put(screen, 3, 10, " treated.", screenkit::normalColours);
    // Foreground 30 is 16 + 14, so palette 14 blinking. Background 9 & 7 is 1, which is what the
    // reader reports.
    put(screen, 4, 5, "blinks", {30, 9});  // yellow blinking on blue (background 9 shows as 1)
    put(screen, 5, 1, codeRange(176, 223), screenkit::normalColours);  // shades, boxes, blocks
    // 31 control codes plus 49 codes from 127 to 175 fill all 80 columns of row 6.
    put(screen, 6, 1, codeRange(1, 31) + codeRange(127, 175), screenkit::normalColours);
    // The explicit length 5 keeps the embedded \0. The literal is split so that 'c' is not read as
    // another hex digit of \xFF.
    put(screen, 7, 1,
        std::string("a\0b\xFF"
                    "c",
                    5),
        {2, 0});
    // A full row of inverse blanks produces only background rectangles.
    put(screen, 8, 1, std::string(80, ' '), screenkit::inverseColours);
    put(screen, 9, 3, "\xC9\xCD\xBB mixed \xB3", {15, 4});
    // Ten characters from column 71 end exactly at column 80 of row 25, the last cell of the
    // screen.
    put(screen, 25, 71, "last cells", {12, 6});

    const ShownScreen shown = [&] {
        const std::string svg = svgOfScreen(screen, "A <mixed> screen & more");
        return shownScreenOfSvg(svg);
    }();

    EXPECT_EQ(shown.title, "A <mixed> screen & more");
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            const screenkit::Cell& cell = screen.cell(row, column);
            // The cells index is computed directly here: 80 is the column count.
            testing::ShownCell seen = shown.cells[(row - 1) * 80 + column - 1];
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            // Code 0 and space both show as a blank cell.
            const bool blank = cell.code == ' ' || cell.code == 0;
            EXPECT_EQ(seen.code, blank ? ' ' : cell.code);
            // Only the low three bits of the background are shown, so backgrounds 8 to 15 read
            // back as 0 to 7.
            EXPECT_EQ(seen.background, cell.colour.background & 7);
            // The foreground is checked under every glyph, and under a blank cell only when some
            // element covered it, such as a space inside a text run.
            if (!blank || seen.foreground != -1) {
                EXPECT_EQ(seen.foreground, cell.colour.foreground & 15);
                EXPECT_EQ(seen.blinks, cell.colour.foreground >= 16);
            }
        }
    }
    EXPECT_FALSE(shown.cursor.has_value());
}

// `shownColumn` and `shownHeight` are the column and height expected in the picture; they are
// ignored when the cursor is hidden.
struct CursorCase {
    const char* name;
    bool visible;
    CursorShape shape;
    int row, column;
    int shownColumn, shownHeight;
};

void PrintTo(const CursorCase& c, std::ostream* out) {
    *out << c.name;
}

class SvgCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(SvgCursor, ShowsTheCursorWhereAndAsTheConsoleDoes) {
    const CursorCase& c = GetParam();
    ScreenModel screen;
    screen.setCursor(c.row, c.column);
    screen.setCursorVisible(c.visible);
    screen.setCursorShape(c.shape);

    const ShownScreen shown = shownScreenOfSvg(svgOfScreen(screen, "cursor"));

    if (!c.visible) {
        EXPECT_FALSE(shown.cursor.has_value());
        return;
    }
    ASSERT_TRUE(shown.cursor.has_value());
    EXPECT_EQ(shown.cursor->row, c.row);
    EXPECT_EQ(shown.cursor->column, c.shownColumn);
    EXPECT_EQ(shown.cursor->height, c.shownHeight);
}

// The underline cursor is drawn 2 units tall and the block cursor 12. A cursor at column 81 (a
// pending wrap) is drawn over column 80 of the same row.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgCursor,
    ::testing::Values(CursorCase{"hidden", false, CursorShape::Underline, 5, 10, 0, 0},
                      CursorCase{"overtype", true, CursorShape::Underline, 17, 16, 16, 2},
                      CursorCase{"insert", true, CursorShape::Block, 1, 1, 1, 12},
                      CursorCase{"pendingWrap", true, CursorShape::Underline, 24, 81, 80, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The weight of each arm of a box glyph: 0 none, 1 single, 2 double.
struct BoxGlyph {
    // The glyph as UTF-8; the test turns it into its CP437 code.
    const char* glyph;
    int up, right, down, left;
};

// 40 glyphs, each with the weight of its up, right, down and left arms.
constexpr BoxGlyph kBoxGlyphs[] = {
    {"│", 1, 0, 1, 0}, {"┤", 1, 0, 1, 1}, {"╡", 1, 0, 1, 2}, {"╢", 2, 0, 2, 1}, {"╖", 0, 0, 2, 1},
    {"╕", 0, 0, 1, 2}, {"╣", 2, 0, 2, 2}, {"║", 2, 0, 2, 0}, {"╗", 0, 0, 2, 2}, {"╝", 2, 0, 0, 2},
    {"╜", 2, 0, 0, 1}, {"╛", 1, 0, 0, 2}, {"┐", 0, 0, 1, 1}, {"└", 1, 1, 0, 0}, {"┴", 1, 1, 0, 1},
    {"┬", 0, 1, 1, 1}, {"├", 1, 1, 1, 0}, {"─", 0, 1, 0, 1}, {"┼", 1, 1, 1, 1}, {"╞", 1, 2, 1, 0},
    {"╟", 2, 1, 2, 0}, {"╚", 2, 2, 0, 0}, {"╔", 0, 2, 2, 0}, {"╩", 2, 2, 0, 2}, {"╦", 0, 2, 2, 2},
    {"╠", 2, 2, 2, 0}, {"═", 0, 2, 0, 2}, {"╬", 2, 2, 2, 2}, {"╧", 1, 2, 0, 2}, {"╨", 2, 1, 0, 1},
    {"╤", 0, 2, 1, 2}, {"╥", 0, 1, 2, 1}, {"╙", 2, 1, 0, 0}, {"╘", 1, 2, 0, 0}, {"╒", 0, 2, 1, 0},
    {"╓", 0, 1, 2, 0}, {"╫", 2, 1, 2, 1}, {"╪", 1, 2, 1, 2}, {"┘", 1, 0, 0, 1}, {"┌", 0, 1, 1, 0},
};

void PrintTo(const BoxGlyph& glyph, std::ostream* out) {
    *out << glyph.glyph;
}

// Where lines of an arm of this weight meet the cell's edge, across the edge of `length`.
std::vector<int> crossingsOf(int weight, int length) {
    // A cell edge 12 wide has its middle at 6: a single arm crosses at {6} and a double at {3, 9}.
    // The 24-long edge gives {12}, or {9, 15}.
    const int middle = length / 2;
    if (weight == 1) return {middle};
    if (weight == 2) return {middle - 3, middle + 3};
    return {};
}

// A bounding-box test, which is exact for the horizontal and vertical lines that glyphLinesOfSvg
// produces.
bool liesOn(int x, int y, const GlyphLine& line) {
    return x >= std::min(line.x1, line.x2) && x <= std::max(line.x1, line.x2) &&
           y >= std::min(line.y1, line.y2) && y <= std::max(line.y1, line.y2);
}

class SvgBoxGlyph : public ::testing::TestWithParam<BoxGlyph> {};

// Neighbouring glyphs join when each arm meets the cell edge at the same places as the arm of
// the same weight of every other glyph; inside the cell, no line ends in the open.
TEST_P(SvgBoxGlyph, ArmsMeetTheEdgesWhereNeighboursJoinAndNoLineEndsLoose) {
    const BoxGlyph& glyph = GetParam();
    const std::uint8_t code = static_cast<std::uint8_t>(screenkit::cp437OfUtf8(glyph.glyph)[0]);
    ScreenModel screen;
    screen.setCell(1, 1, code);
    // The glyph is put alone in cell 1,1, so its definition is in the picture.
    const std::vector<GlyphLine> lines = glyphLinesOfSvg(svgOfScreen(screen, "box"), code);
    ASSERT_FALSE(lines.empty());

    std::vector<int> up, right, down, left;
    for (const GlyphLine& line : lines) {
        // Both ends of every line are checked. An end on an edge is recorded as a crossing for
        // that edge.
        for (const auto& [x, y] : {std::pair{line.x1, line.y1}, std::pair{line.x2, line.y2}}) {
            if (y == 0) up.push_back(x);
            if (x == layout::cellWidth) right.push_back(y);
            if (y == layout::cellHeight) down.push_back(x);
            if (x == 0) left.push_back(y);
            const bool onEdge =
                x == 0 || y == 0 || x == layout::cellWidth || y == layout::cellHeight;
            // The line itself always counts once, so an inner end must also lie on at least one
            // other line.
            const bool joined = std::ranges::count_if(lines, [&](const GlyphLine& other) {
                                    return liesOn(x, y, other);
                                }) >= 2;
            EXPECT_TRUE(onEdge || joined) << glyph.glyph << ": loose end at " << x << "," << y;
        }
    }
    // Sorting makes the comparison independent of path order. A crossing reached by two line ends
    // gives a duplicate and fails the test.
    for (auto* edge : {&up, &right, &down, &left}) std::ranges::sort(*edge);
    EXPECT_EQ(up, crossingsOf(glyph.up, layout::cellWidth)) << glyph.glyph;
    EXPECT_EQ(right, crossingsOf(glyph.right, layout::cellHeight)) << glyph.glyph;
    EXPECT_EQ(down, crossingsOf(glyph.down, layout::cellWidth)) << glyph.glyph;
    EXPECT_EQ(left, crossingsOf(glyph.left, layout::cellHeight)) << glyph.glyph;
}

// Cases are named by their decimal CP437 code, because the glyph itself cannot be used in a test
// name.
INSTANTIATE_TEST_SUITE_P(AllOfCodePage437, SvgBoxGlyph, ::testing::ValuesIn(kBoxGlyphs),
                         [](const auto& info) {
                             const auto code = static_cast<std::uint8_t>(
                                 screenkit::cp437OfUtf8(info.param.glyph)[0]);
                             return "code" + std::to_string(code);
                         });

}  // namespace
}  // namespace screenpictures
