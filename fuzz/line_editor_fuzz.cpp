// The line editor on any keys: first the editing rules alone, then whole line reads on a
// console from places where the echo wraps, scrolls or starts at the pending wrap.

#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "screenkit/line_editor.h"

namespace {

using screenkit::Console;
using screenkit::Key;
using screenkit::KeyName;
using screenkit::LineEditor;
using screenkit::ScreenModel;

// Feeds each key press from the input to one LineEditor and checks four rules after every key: the
// line never exceeds maximumLength, the position never passes the line's end, an outcome other
// than Edited leaves line and position as they were, and a printable character is refused only on
// a full line.
void editLine(fuzz::Bytes input) {
    fuzz::FuzzKeyboard keyboard(input);
    LineEditor editor;
    while (const std::optional<Key> next = keyboard.nextKey()) {
        const Key key = *next;
        if (!screenkit::isKeyPress(key)) continue;  // the console never hands it on
        // The line and position are copied before apply, so the checks below can see whether a key
        // that reported no edit still changed them.
        const std::string lineBefore = editor.line();
        const std::size_t positionBefore = editor.position();
        const LineEditor::Outcome outcome = editor.apply(key);
        if (editor.line().size() > LineEditor::maximumLength) fuzz::fail("line over 255");
        if (editor.position() > editor.line().size()) fuzz::fail("position past the line");
        if (outcome != LineEditor::Outcome::Edited &&
            (editor.line() != lineBefore || editor.position() != positionBefore)) {
            fuzz::fail("a key that did not edit changed the line");
        }
        // Control codes below a space may be refused on any line, so only Character keys at or
        // above a space count as printable here.
        const bool printable = key.name == KeyName::Character && key.code >= ' ';
        // Refusal is allowed only when the line already held maximumLength characters; a printable
        // key refused on a line one short of that fails.
        if (printable && outcome == LineEditor::Outcome::Refused &&
            lineBefore.size() < LineEditor::maximumLength) {
            fuzz::fail("a character refused on a line that is not full");
        }
    }
}

// One start for a run of line reads: the cursor's row and column, the prompt, and whether a full
// row of text is written first.
struct Placement {
    int row;
    int column;
    std::string_view prompt;
    bool atPendingWrap;  // a full row of text first leaves the cursor at column 81
};

// Row 17 from column 1 leaves room to check the echo, row 24 from column 60 and row 25 make the
// echo wrap and scroll, and the last start begins the read at the pending wrap.
constexpr Placement placements[] = {
    {.row = 17, .column = 1, .prompt = "Number ?     >>", .atPendingWrap = false},
    {.row = 24, .column = 60, .prompt = "Answer: ", .atPendingWrap = false},
    {.row = 25, .column = 1, .prompt = ">", .atPendingWrap = false},
    {.row = 3, .column = 1, .prompt = "", .atPendingWrap = true},
};

// A line read where nothing can scroll shows exactly the returned line after the prompt.
void checkEcho(const ScreenModel& screen, int row, std::size_t promptLength,
               const std::string& line) {
    // Each character's place is counted as one offset from row 1, column 1, so an echo that runs
    // past the last column lands on the next row: with 80 columns, row 17 and the 15-character
    // prompt, i = 0 gives offset 1295, which is row 17, column 16.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int linear =
            (row - 1) * ScreenModel::columnCount + static_cast<int>(promptLength + i);
        const int cellRow = linear / ScreenModel::columnCount + 1;
        const int cellColumn = linear % ScreenModel::columnCount + 1;
        // The byte is cast to unsigned so that characters above 127 compare with the cell's code
        // instead of as negative chars.
        if (screen.cell(cellRow, cellColumn).code != static_cast<std::uint8_t>(line[i])) {
            fuzz::fail("the echo differs from the line read");
        }
    }
}

// Reads lines one after another with the same prompt, each read starting wherever the previous one
// left the cursor.
void readLines(Console& console, const Placement& placement) {
    console.setCursorPosition(placement.row, placement.column);
    // Writing exactly one row's worth of characters leaves the cursor at the pending wrap, past
    // the last column.
    if (placement.atPendingWrap) console.writeText(std::string(ScreenModel::columnCount, 'x'));
    for (;;) {
        const int row = console.screen().cursorRow();
        // Taken before the read moves the cursor: the echo is checked only from column 1, and only
        // when the rows a prompt plus a full-length line can reach below the start, (prompt length
        // + maximumLength) / columnCount, stay above textWindowBottom, so nothing scrolls.
        const bool fitsWithoutScrolling =
            console.screen().cursorColumn() == 1 &&
            row + static_cast<int>((placement.prompt.size() + LineEditor::maximumLength) /
                                   ScreenModel::columnCount) <
                ScreenModel::textWindowBottom;
        const std::string line = console.readLine(placement.prompt);
        if (line.size() > LineEditor::maximumLength) fuzz::fail("line over 255 read");
        // Every read, however it ended, must leave the cursor hidden at column 1.
        if (console.screen().cursorColumn() != 1 || console.screen().cursorVisible()) {
            fuzz::fail("after a line read the cursor is not hidden at column 1");
        }
        if (fitsWithoutScrolling) checkEcho(console.screen(), row, placement.prompt.size(), line);
    }
}

}  // namespace

// Runs the editor check once, then one console run per placement, each from the first byte of the
// same input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    editLine({data, size});
    for (const Placement& placement : placements) {
        fuzz::runOnKeys({data, size}, [&](Console& console) { readLines(console, placement); });
    }
    return 0;
}
