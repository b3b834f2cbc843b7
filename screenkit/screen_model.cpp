/*
 * Keeps the 25x80 cell grid, the cursor and the current colour pair, and applies control codes and
 * the wrap and scroll rules as characters are written. Each row gets a fresh stamp from one
 * counter shared by all models whenever it changes. copyFrom relies on those stamps to skip
 * matching rows, so every change to cells goes through rowChanged. Writing flows writeText →
 * writeCharacters → writeCharacter → writePrintable. lineEnd scrolls rows 1-24 when the cursor
 * stands at or below row 24.
 */
#include "screenkit/screen_model.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace screenkit {
namespace {

// Shared by every model, so that no two rows ever get the same stamp by chance.
std::atomic<std::uint64_t> lastStamp{0};

}  // namespace

// Stamping every row here gives even a fresh model stamps no other model's rows share.
ScreenModel::ScreenModel() {
    cells_.fill(Cell{' ', colour_});
    for (int row = 1; row <= rowCount; ++row) rowChanged(row);
}

// Relaxed ordering is enough: fetch_add alone keeps every stamp unique, and the first one given is
// 1.
void ScreenModel::rowChanged(int row) {
    rowStamps_[static_cast<std::size_t>(row - 1)] =
        lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

[[gnu::hot]] void ScreenModel::copyFrom(const ScreenModel& other) {
    for (int row = 1; row <= rowCount; ++row) {
        const auto at = static_cast<std::size_t>(row - 1);
        // A stamp is given out once and travels with copied cells, so equal stamps mean equal
        // cells.
        if (rowStamps_[at] == other.rowStamps_[at]) continue;
        std::copy_n(other.cells_.begin() + index(row, 1), columnCount,
                    cells_.begin() + index(row, 1));
        // Taking the source's stamp lets a later copy from it skip this row until the row changes
        // there.
        rowStamps_[at] = other.rowStamps_[at];
    }
    cursorRow_ = other.cursorRow_;
    cursorColumn_ = other.cursorColumn_;
    cursorVisible_ = other.cursorVisible_;
    cursorShape_ = other.cursorShape_;
    colour_ = other.colour_;
    pendingBells_ = other.pendingBells_;
}

std::string ScreenModel::rowCodes(int row) const {
    std::string codes(columnCount, ' ');
    for (int column = 1; column <= columnCount; ++column) {
        codes[column - 1] = static_cast<char>(cell(row, column).code);
    }
    return codes;
}

void ScreenModel::setCursor(int row, int column) {
    cursorRow_ = std::clamp(row, 1, rowCount);
    // Column 81 is allowed as the pending wrap; for example, setCursor(0, 90) gives row 1, column
    // 81.
    cursorColumn_ = std::clamp(column, 1, pendingWrapColumn);
}

void ScreenModel::clear() {
    cells_.fill(Cell{' ', colour_});
    for (int row = 1; row <= rowCount; ++row) rowChanged(row);
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void ScreenModel::blankRow(int row) {
    std::fill_n(cells_.begin() + index(row, 1), columnCount, Cell{' ', colour_});
    rowChanged(row);
}

void ScreenModel::scrollTextWindow() {
    // Rows 2-24 move to rows 1-23; copying forward onto an earlier destination is correct for this
    // overlap, and row 25 is untouched.
    std::copy(cells_.begin() + index(2, 1), cells_.begin() + index(textWindowBottom + 1, 1),
              cells_.begin());
    for (int row = 1; row < textWindowBottom; ++row) rowChanged(row);
    blankRow(textWindowBottom);
}

void ScreenModel::lineEnd() {
    cursorColumn_ = 1;
    // From row 24, or from row 25, the window scrolls and the cursor lands on row 24.
    if (cursorRow_ >= textWindowBottom) {
        scrollTextWindow();
        cursorRow_ = textWindowBottom;
    } else {
        ++cursorRow_;
    }
}

void ScreenModel::writeText(std::string_view text) {
    // At column 75, six cells are left: a six-character text fits and leaves the cursor at 81,
    // while seven moves to the next row first.
    const int cellsLeft = pendingWrapColumn - cursorColumn_;
    // At column 1, a longer text is written anyway and wraps under the wrap rule.
    if (cursorColumn_ != 1 && static_cast<int>(text.size()) > cellsLeft) lineEnd();
    writeCharacters(text);
}

void ScreenModel::writeCharacters(std::string_view text) {
    for (char c : text) writeCharacter(static_cast<std::uint8_t>(c));
}

void ScreenModel::writeCharacter(std::uint8_t code) {
    switch (static_cast<ControlCode>(code)) {
        case ControlCode::Bell:
            ++pendingBells_;
            break;
        case ControlCode::Backspace:
            if (cursorColumn_ > 1) {
                --cursorColumn_;
                cells_[index(cursorRow_, cursorColumn_)] = Cell{' ', colour_};
                rowChanged(cursorRow_);
            }
            break;
        case ControlCode::Tab:
            // At least one blank is written. From column 5, blanks fill 5-8 and stop at 9; from 9,
            // they fill 9-16. From 80, one blank reaches the pending wrap.
            do {
                writePrintable(' ');
            } while ((cursorColumn_ - 1) % 8 != 0 && cursorColumn_ != pendingWrapColumn);
            break;
        case ControlCode::LineFeed:
        case ControlCode::CarriageReturn:
            lineEnd();
            break;
        case ControlCode::Home:
            cursorRow_ = 1;
            cursorColumn_ = 1;
            break;
        case ControlCode::ClearScreen:
            clear();
            break;
        case ControlCode::CursorRight:
            // Cursor moves never reach column 81; left from 81 gives 80.
            cursorColumn_ = std::min(cursorColumn_ + 1, columnCount);
            break;
        case ControlCode::CursorLeft:
            cursorColumn_ = std::clamp(cursorColumn_ - 1, 1, columnCount);
            break;
        case ControlCode::CursorUp:
            cursorRow_ = std::max(cursorRow_ - 1, 1);
            break;
        case ControlCode::CursorDown:
            cursorRow_ = std::min(cursorRow_ + 1, rowCount);
            break;
        default:
            writePrintable(code);
    }
}

void ScreenModel::writePrintable(std::uint8_t code) {
    // The line end comes before the write, so filling column 80 scrolls only when a further
    // printable arrives.
    if (cursorColumn_ == pendingWrapColumn) lineEnd();
    cells_[index(cursorRow_, cursorColumn_)] = Cell{code, colour_};
    rowChanged(cursorRow_);
    ++cursorColumn_;
}

void ScreenModel::moveToColumn(int column) {
    // The column wraps into 1-80: 85 gives 5, 80 gives 80, 0 gives 1. A target left of the cursor
    // starts a new line first.
    const int target = column < 1 ? 1 : (column - 1) % columnCount + 1;
    if (cursorColumn_ > target) lineEnd();
    while (cursorColumn_ < target) writePrintable(' ');
}

void ScreenModel::setCell(int row, int column, std::uint8_t code) {
    if (row < 1 || row > rowCount || column < 1 || column > columnCount) return;
    cells_[index(row, column)] = Cell{code, colour_};
    rowChanged(row);
}

int ScreenModel::takeBells() {
    // Returns the count and resets it, so each bell is sounded once.
    return std::exchange(pendingBells_, 0);
}

}  // namespace screenkit
