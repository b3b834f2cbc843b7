/*
 * Repaints the whole screen whenever anything visible differs from the last model shown, as the
 * worst case the benchmark compares against. update keeps a copy of the previous model and uses
 * sameScreen to decide whether to send anything. It then writes every cell from the home position,
 * with a full SGR only where the attributes change, and ends by placing, shaping and showing the
 * cursor if the model shows it.
 */
#include "bench/naive_renderer.h"

#include <algorithm>

#include "screenkit/cp437.h"
#include "screenkit/terminal/appearance.h"

namespace bench {
namespace {

// Compares row codes first, then colours cell by cell, and stops at the first difference.
bool sameScreen(const screenkit::ScreenModel& a, const screenkit::ScreenModel& b) {
    for (int row = 1; row <= screenkit::ScreenModel::rowCount; ++row) {
        if (a.rowCodes(row) != b.rowCodes(row)) return false;
        for (int column = 1; column <= screenkit::ScreenModel::columnCount; ++column) {
            if (a.cell(row, column).colour != b.cell(row, column).colour) return false;
        }
    }
    // The cursor position counts only while the cursor is visible, so a hidden cursor that moves
    // on its own gives no update.
    return a.cursorVisible() == b.cursorVisible() && a.cursorShape() == b.cursorShape() &&
           (!a.cursorVisible() ||
            (a.cursorRow() == b.cursorRow() && a.cursorColumn() == b.cursorColumn()));
}

// Each SGR starts with 0, which resets everything, so it never depends on what was in force
// before. Foregrounds 0 to 7 give 30 to 37, and 8 to 15 give the bright 90 to 97; for example, 12
// gives 90 + 12 - 8 = 94.
std::string fullSgr(const screenkit::TerminalAttributes& attributes) {
    const int foreground =
        attributes.foreground < 8 ? 30 + attributes.foreground : 90 + attributes.foreground - 8;
    std::string out =
        "\x1b[0;" + std::to_string(foreground) + ';' + std::to_string(40 + attributes.background);
    if (attributes.blink) out += ";5";
    return out + 'm';
}

}  // namespace

std::string NaiveRenderer::update(const screenkit::ScreenModel& model) {
    // An unchanged screen sends no bytes at all, not even the hide-cursor prefix.
    if (shown_ && sameScreen(*shown_, model)) return {};
    const bool first = !shown_;
    shown_ = model;

    static const screenkit::PcAppearance appearance;
    // The first update also turns off autowrap (?7l), so writing the 80th cell of a row does not
    // wrap. Every update hides the cursor while it paints.
    std::string out = first ? "\x1b[?7l\x1b[?25l" : "\x1b[?25l";
    out += "\x1b[H";
    std::optional<screenkit::TerminalAttributes> inForce;
    for (int row = 1; row <= screenkit::ScreenModel::rowCount; ++row) {
        if (row > 1) out += "\r\n";
        for (int column = 1; column <= screenkit::ScreenModel::columnCount; ++column) {
            const screenkit::Cell& cell = model.cell(row, column);
            const screenkit::TerminalAttributes attributes = appearance.attributesOf(cell.colour);
            // inForce carries across row breaks, so a colour that runs on into the next row needs
            // no new SGR.
            if (inForce != attributes) out += fullSgr(attributes);
            inForce = attributes;
            screenkit::appendUtf8(out, appearance.glyphOf(cell.code));
        }
    }
    if (model.cursorVisible()) {
        // A cursor column past the last column is drawn in the last column, which is where shows()
        // in render_bench expects it.
        const int column = std::min(model.cursorColumn(), screenkit::ScreenModel::columnCount);
        out += "\x1b[" + std::to_string(model.cursorRow()) + ';' + std::to_string(column) + 'H';
        out += model.cursorShape() == screenkit::CursorShape::Block ? "\x1b[2 q" : "\x1b[4 q";
        out += "\x1b[?25h";
    }
    return out;
}

}  // namespace bench
