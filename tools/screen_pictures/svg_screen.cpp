#include "tools/screen_pictures/svg_screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>

#include "screenkit/cp437.h"

namespace screenpictures {
namespace {

using screenkit::Cell;
using screenkit::ScreenModel;

constexpr std::array<std::string_view, 16> kPalette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// A box-drawing glyph as the weight of its four arms: 0 none, 1 single line, 2 double line.
struct Arms {
    std::uint8_t up, right, down, left;
};

// Code page 437 codes 179 to 218, in code order.
constexpr std::array<Arms, 40> kBoxArms = {{
    {1, 0, 1, 0}, {1, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 2, 1},  // │ ┤ ╡ ╢
    {0, 0, 2, 1}, {0, 0, 1, 2}, {2, 0, 2, 2}, {2, 0, 2, 0},  // ╖ ╕ ╣ ║
    {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 0, 1}, {1, 0, 0, 2},  // ╗ ╝ ╜ ╛
    {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 1}, {0, 1, 1, 1},  // ┐ └ ┴ ┬
    {1, 1, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 2, 1, 0},  // ├ ─ ┼ ╞
    {2, 1, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 2, 0, 2},  // ╟ ╚ ╔ ╩
    {0, 2, 2, 2}, {2, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 2},  // ╦ ╠ ═ ╬
    {1, 2, 0, 2}, {2, 1, 0, 1}, {0, 2, 1, 2}, {0, 1, 2, 1},  // ╧ ╨ ╤ ╥
    {2, 1, 0, 0}, {1, 2, 0, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},  // ╙ ╘ ╒ ╓
    {2, 1, 2, 1}, {1, 2, 1, 2}, {1, 0, 0, 1}, {0, 1, 1, 0},  // ╫ ╪ ┘ ┌
}};
constexpr std::uint8_t kFirstBoxCode = 179;
constexpr std::uint8_t kLastBoxCode = 218;

// The solid blocks █ ▄ ▌ ▐ ▀ (codes 219 to 223) as the part of the cell they fill.
struct Block {
    int x, y, width, height;
};
constexpr int kHalfWidth = layout::cellWidth / 2;
constexpr int kHalfHeight = layout::cellHeight / 2;
constexpr std::array<Block, 5> kBlocks = {{
    {0, 0, layout::cellWidth, layout::cellHeight},
    {0, kHalfHeight, layout::cellWidth, kHalfHeight},
    {0, 0, kHalfWidth, layout::cellHeight},
    {kHalfWidth, 0, kHalfWidth, layout::cellHeight},
    {0, 0, layout::cellWidth, kHalfHeight},
}};
constexpr std::uint8_t kFirstBlockCode = 219;
constexpr std::uint8_t kLastBlockCode = 223;

constexpr int kLineWidth = 2;
constexpr int kDoubleGap = 3;  // from the middle of the cell to each line of a double pair

Arms armsOf(std::uint8_t code) {
    return kBoxArms[code - kFirstBoxCode];
}

bool isBoxCode(std::uint8_t code) {
    return code >= kFirstBoxCode && code <= kLastBoxCode;
}
bool isBlockCode(std::uint8_t code) {
    return code >= kFirstBlockCode && code <= kLastBlockCode;
}
bool isDrawn(std::uint8_t code) {
    return isBoxCode(code) || isBlockCode(code);
}

enum Direction { up, right, down, left };

int weightOf(const Arms& arms, int direction) {
    const std::array<std::uint8_t, 4> weights = {arms.up, arms.right, arms.down, arms.left};
    return weights[(direction + 4) % 4];
}

// Where one line of an arm stops, as a distance from the middle of the cell towards the arm's
// own edge (negative: past the middle). `side` is -1 or +1 for the two lines of a double arm
// (the side towards the arm turned counter-clockwise or clockwise), 0 for a single line.
// Double lines stop at the nearer line of a double arm across them, meet a single line in the
// middle, run on into the opposite arm, or turn the corner at the farther line.
int stopOf(const Arms& arms, int direction, int side) {
    const bool opposite = weightOf(arms, direction + 2) != 0;
    const int clockwise = weightOf(arms, direction + 1);
    const int counterClockwise = weightOf(arms, direction - 1);
    if (side == 0) {
        if (opposite) return 0;
        const int doubles = (clockwise == 2) + (counterClockwise == 2);
        if (doubles == 2) return kDoubleGap;
        if (doubles == 1) return -kDoubleGap;
        return 0;
    }
    const int near = side > 0 ? clockwise : counterClockwise;
    const int far = side > 0 ? counterClockwise : clockwise;
    if (near == 2) return kDoubleGap;
    if (near == 1 || opposite) return 0;
    if (far == 2) return -kDoubleGap;
    return 0;
}

void appendNumber(std::string& out, int number) {
    out += std::to_string(number);
}

// One straight line of an arm, from the cell's edge to where it stops.
void appendArmLine(std::string& out, const Arms& arms, int direction, int side) {
    const int stop = stopOf(arms, direction, side);
    const int middleX = kHalfWidth;
    const int middleY = kHalfHeight;
    switch (direction) {
        case up:
            out += 'M', appendNumber(out, middleX + side * kDoubleGap), out += " 0V";
            appendNumber(out, middleY - stop);
            break;
        case down:
            out += 'M', appendNumber(out, middleX - side * kDoubleGap), out += ' ';
            appendNumber(out, layout::cellHeight), out += 'V', appendNumber(out, middleY + stop);
            break;
        case right:
            out += 'M', appendNumber(out, layout::cellWidth), out += ' ';
            appendNumber(out, middleY + side * kDoubleGap), out += 'H';
            appendNumber(out, middleX + stop);
            break;
        case left:
            out += "M0 ", appendNumber(out, middleY - side * kDoubleGap), out += 'H';
            appendNumber(out, middleX - stop);
            break;
    }
}

// The definition of a drawn glyph, placed in each cell that shows it by a <use>.
std::string glyphDefinition(std::uint8_t code) {
    std::string out = "<g id=\"g" + std::to_string(code) + "\"";
    if (isBlockCode(code)) {
        const Block& block = kBlocks[code - kFirstBlockCode];
        out += " fill=\"currentColor\"><rect x=\"" + std::to_string(block.x) + "\" y=\"" +
               std::to_string(block.y) + "\" width=\"" + std::to_string(block.width) +
               "\" height=\"" + std::to_string(block.height) + "\"/></g>\n";
        return out;
    }
    out += " fill=\"none\" stroke=\"currentColor\" stroke-width=\"" + std::to_string(kLineWidth) +
           "\" stroke-linecap=\"square\"><path d=\"";
    const Arms arms = armsOf(code);
    for (int direction = up; direction <= left; ++direction) {
        const int weight = weightOf(arms, direction);
        if (weight == 1) appendArmLine(out, arms, direction, 0);
        if (weight == 2) {
            appendArmLine(out, arms, direction, -1);
            appendArmLine(out, arms, direction, +1);
        }
    }
    out += "\"/></g>\n";
    return out;
}

int cellX(int column) {
    return layout::margin + (column - 1) * layout::cellWidth;
}
int cellY(int row) {
    return layout::margin + (row - 1) * layout::cellHeight;
}

// Backgrounds 8 to 15 show as 0 to 7; foregrounds 16 to 31 are 0 to 15, blinking.
int shownBackground(const Cell& cell) {
    return cell.colour.background & 7;
}
int shownForeground(const Cell& cell) {
    return cell.colour.foreground & 15;
}
bool blinks(const Cell& cell) {
    return cell.colour.foreground >= 16;
}

std::string colourClass(const Cell& cell) {
    std::string name = "c" + std::to_string(shownForeground(cell));
    if (blinks(cell)) name += " blink";
    return name;
}

void appendEscaped(std::string& out, char32_t character) {
    switch (character) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        default:
            screenkit::appendUtf8(out, character);
    }
}

bool isBlank(const Cell& cell) {
    return screenkit::unicodeOfCp437(cell.code) == U' ';
}

// The backgrounds that are not black, one rectangle per run of one colour on a row.
void appendBackgrounds(std::string& out, const ScreenModel& screen) {
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        int column = 1;
        while (column <= ScreenModel::columnCount) {
            const int background = shownBackground(screen.cell(row, column));
            int end = column;
            while (end < ScreenModel::columnCount &&
                   shownBackground(screen.cell(row, end + 1)) == background) {
                ++end;
            }
            if (background != 0) {
                out += "<rect x=\"" + std::to_string(cellX(column)) + "\" y=\"" +
                       std::to_string(cellY(row)) + "\" width=\"" +
                       std::to_string((end - column + 1) * layout::cellWidth) + "\" height=\"" +
                       std::to_string(layout::cellHeight) + "\" class=\"c" +
                       std::to_string(background) + "\"/>\n";
            }
            column = end + 1;
        }
    }
}

// The text glyphs, one <text> per run of cells in one foreground on a row, without the blanks
// at either end of the run; drawn glyphs break a run.
void appendTexts(std::string& out, const ScreenModel& screen) {
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        int column = 1;
        while (column <= ScreenModel::columnCount) {
            const Cell& first = screen.cell(row, column);
            if (isDrawn(first.code) || isBlank(first)) {
                ++column;
                continue;
            }
            const std::string colour = colourClass(first);
            int end = column;
            int lastShown = column;
            while (end < ScreenModel::columnCount) {
                const Cell& next = screen.cell(row, end + 1);
                if (isDrawn(next.code) || colourClass(next) != colour) break;
                ++end;
                if (!isBlank(next)) lastShown = end;
            }
            out += "<text x=\"" + std::to_string(cellX(column)) + "\" y=\"" +
                   std::to_string(cellY(row) + layout::baseline) + "\" class=\"" + colour +
                   "\" textLength=\"" +
                   std::to_string((lastShown - column + 1) * layout::cellWidth) + "\">";
            for (int c = column; c <= lastShown; ++c) {
                appendEscaped(out, screenkit::unicodeOfCp437(screen.cell(row, c).code));
            }
            out += "</text>\n";
            column = end + 1;
        }
    }
}

void appendDrawnGlyphs(std::string& out, const ScreenModel& screen) {
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            const Cell& cell = screen.cell(row, column);
            if (!isDrawn(cell.code)) continue;
            out += "<use href=\"#g" + std::to_string(cell.code) + "\" x=\"" +
                   std::to_string(cellX(column)) + "\" y=\"" + std::to_string(cellY(row)) +
                   "\" class=\"" + colourClass(cell) + "\"/>\n";
        }
    }
}

// The cursor as the console shows it: a thin underline in overtype mode, the lower half of the
// cell in insert mode; at the pending wrap it stands in column 80.
void appendCursor(std::string& out, const ScreenModel& screen) {
    if (!screen.cursorVisible()) return;
    const int row = screen.cursorRow();
    const int column = std::min(screen.cursorColumn(), ScreenModel::columnCount);
    const int height =
        screen.cursorShape() == screenkit::CursorShape::Block ? kHalfHeight : kLineWidth;
    out += "<rect x=\"" + std::to_string(cellX(column)) + "\" y=\"" +
           std::to_string(cellY(row) + layout::cellHeight - height) + "\" width=\"" +
           std::to_string(layout::cellWidth) + "\" height=\"" + std::to_string(height) +
           "\" class=\"cursor c" + std::to_string(shownForeground(screen.cell(row, column))) +
           "\"/>\n";
}

}  // namespace

std::string_view paletteColour(int index) {
    return kPalette.at(index);
}

std::string svgOfScreen(const ScreenModel& screen, std::string_view title) {
    std::string out;
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(layout::width) +
           "\" height=\"" + std::to_string(layout::height) + "\" viewBox=\"0 0 " +
           std::to_string(layout::width) + " " + std::to_string(layout::height) +
           "\" xml:space=\"preserve\">\n";
    out += "<title>";
    for (char c : title) appendEscaped(out, static_cast<unsigned char>(c));
    out += "</title>\n<style>\n";
    out +=
        "text{font-family:'DejaVu Sans Mono','Liberation Mono',Menlo,Consolas,monospace;"
        "font-size:" +
        std::to_string(layout::fontSize) + "px;white-space:pre}\n";
    for (int index = 0; index < static_cast<int>(kPalette.size()); ++index) {
        out += ".c" + std::to_string(index) + "{fill:" + std::string(kPalette[index]) +
               ";color:" + std::string(kPalette[index]) + "}\n";
    }
    out += ".blink{animation:blink 1s step-end infinite}@keyframes blink{50%{opacity:0}}\n";
    out += "</style>\n";

    std::set<std::uint8_t> drawnCodes;
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            const std::uint8_t code = screen.cell(row, column).code;
            if (isDrawn(code)) drawnCodes.insert(code);
        }
    }
    if (!drawnCodes.empty()) {
        out += "<defs>\n";
        for (std::uint8_t code : drawnCodes) out += glyphDefinition(code);
        out += "</defs>\n";
    }

    out += "<rect width=\"" + std::to_string(layout::width) + "\" height=\"" +
           std::to_string(layout::height) + "\" class=\"c0\"/>\n";
    appendBackgrounds(out, screen);
    appendTexts(out, screen);
    appendDrawnGlyphs(out, screen);
    appendCursor(out, screen);
    out += "</svg>\n";
    return out;
}

}  // namespace screenpictures
