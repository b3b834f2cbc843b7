/*
 * Tests ScreenModel directly: an 80 by 25 grid of cells, each holding a code and a colour,
 * together with a cursor and a current colour. Writes wrap at column 80 and may leave the cursor
 * at column 81, a pending wrap, which the next write or line end then resolves. Scrolling moves
 * only rows 1 to 24, so row 25 stays where it is. Control codes move the cursor or blank cells
 * instead of leaving glyphs; bells are counted until taken; and clearing and new blank rows use
 * the current colour.
 */
#include "screenkit/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace screenkit {
namespace {

struct Place {
    int row;
    int column;
    // The defaulted equality lets EXPECT_EQ compare places, and operator<< prints them when a
    // check fails.
    friend bool operator==(const Place&, const Place&) = default;
};

std::ostream& operator<<(std::ostream& out, const Place& place) {
    return out << "row " << place.row << ", column " << place.column;
}

Place cursorOf(const ScreenModel& screen) {
    return {screen.cursorRow(), screen.cursorColumn()};
}

// Where the first character of a text lands and where the cursor stands after it.
struct WriteCase {
    const char* rule;
    Place start;
    int length;
    Place firstCharacter;
    Place cursorAfter;
};

TEST(ScreenModel, WriteTextPlacesTextAndCursor) {
    // From column 75, ten cells would end at 84, so the text moves whole to row 6 and the cursor
    // ends at column 11. From column 71 the text ends at 80 and leaves the cursor at 81.
    const WriteCase cases[] = {
        {"a text that does not fit starts on the next row", {5, 75}, 10, {6, 1}, {6, 11}},
        {"a text that just fits ends in column 80 with the wrap pending",
         {5, 71},
         10,
         {5, 71},
         {5, 81}},
        {"a long text from column 1 is not moved and wraps", {5, 1}, 85, {5, 1}, {6, 6}},
        {"a text at the pending wrap starts on the next row", {5, 81}, 1, {6, 1}, {6, 2}},
        {"one character left takes a text of one", {5, 80}, 1, {5, 80}, {5, 81}},
        {"a text past row 24 scrolls and stays on row 24", {24, 75}, 10, {24, 1}, {24, 11}},
        {"a text longer than the rest of row 24 from column 1 scrolls as it wraps",
         {24, 1},
         90,
         {23, 1},
         {24, 11}}};
    for (const WriteCase& c : cases) {
        ScreenModel screen;
        screen.setCursor(c.start.row, c.start.column);
        screen.writeText(std::string(c.length, 'x'));
        EXPECT_EQ(screen.cell(c.firstCharacter.row, c.firstCharacter.column).code, 'x') << c.rule;
        // The cell just before the first character must still be blank, so a text that moves to
        // the next row leaves the old row untouched.
        if (c.firstCharacter.column > 1) {
            EXPECT_EQ(screen.cell(c.firstCharacter.row, c.firstCharacter.column - 1).code, ' ')
                << c.rule;
        }
        EXPECT_EQ(cursorOf(screen), c.cursorAfter) << c.rule;
    }
}

TEST(ScreenModel, EmptyTextAtPendingWrapLeavesTheCursorThere) {
    ScreenModel screen;
    screen.setCursor(5, 71);
    screen.writeText("0123456789");
    screen.writeText("");
    EXPECT_EQ(cursorOf(screen), (Place{5, 81}));
    // At a pending wrap a line end just resolves the wrap, to row 6, rather than also skipping a
    // row.
    screen.lineEnd();
    EXPECT_EQ(cursorOf(screen), (Place{6, 1}))
        << "a line end at the pending wrap adds no empty row";
}

TEST(ScreenModel, LineEndOnRow24ScrollsRowsOneTo24Only) {
    ScreenModel screen;
    for (int row = 1; row <= 25; ++row)
        screen.setCell(row, 1, static_cast<std::uint8_t>('A' + row - 1));
    // Setting a colour first shows which colour the new blank row takes.
    screen.setColour({4, 2});
    screen.setCursor(24, 10);
    screen.lineEnd();
    EXPECT_EQ(cursorOf(screen), (Place{24, 1}));
    EXPECT_EQ(screen.cell(1, 1).code, 'B') << "the old row 1 is lost";
    EXPECT_EQ(screen.cell(23, 1).code, 'X');
    EXPECT_EQ(screen.cell(24, 1), (Cell{' ', {4, 2}}))
        << "the new row 24 is blank in the current colours";
    EXPECT_EQ(screen.cell(25, 1).code, 'Y') << "row 25 never moves";
}

TEST(ScreenModel, LineEndOnRow25ScrollsTheTextWindowAndGoesToRow24) {
    ScreenModel screen;
    screen.setCell(2, 1, 'B');
    screen.setCell(25, 1, 'Z');
    // A line end on row 25 scrolls rows 1 to 24, moving row 2's 'B' up to row 1, and puts the
    // cursor on row 24 while row 25 keeps its 'Z'.
    screen.setCursor(25, 5);
    screen.lineEnd();
    EXPECT_EQ(cursorOf(screen), (Place{24, 1}));
    EXPECT_EQ(screen.cell(1, 1).code, 'B');
    EXPECT_EQ(screen.cell(25, 1).code, 'Z');
}

struct MoveCase {
    int startColumn;
    int target;
    Place cursorAfter;
    int blanksWritten;
};

TEST(ScreenModel, MoveToColumn) {
    const MoveCase cases[] = {
        {2, 70, {22, 70}, 68},                         // the inside of a footer box
        {10, 10, {22, 10}, 0}, {30, 10, {23, 10}, 9},  // to the left: a line end first
        {81, 10, {23, 10}, 9}, {1, 90, {22, 10}, 9},   // columns past 80 count round the row
        {5, 0, {23, 1}, 0},                            // below 1 means column 1
    };
    for (const MoveCase& c : cases) {
        ScreenModel screen;
        for (int row = 22; row <= 23; ++row)
            for (int column = 1; column <= 80; ++column) screen.setCell(row, column, '#');
        screen.setCursor(22, c.startColumn);
        screen.moveToColumn(c.target);
        EXPECT_EQ(cursorOf(screen), c.cursorAfter)
            << "from " << c.startColumn << " to " << c.target;
        int blanks = 0;
        for (int row = 22; row <= 23; ++row)
            for (int column = 1; column <= 80; ++column)
                blanks += screen.cell(row, column).code == ' ';
        EXPECT_EQ(blanks, c.blanksWritten) << "from " << c.startColumn << " to " << c.target;
    }
}

struct ControlCase {
    const char* name;
    std::string text;
    Place start;
    Place cursorAfter;
    std::string row5;  // expected first 12 cells of row 5
};

TEST(ScreenModel, ControlCodesAreActionsNotGlyphs) {
    const ControlCase cases[] = {
        {"backspace blanks the cell to the left", "abc\bd", {5, 1}, {5, 4}, "abd         "},
        {"backspace stops at column 1", "\b\bx", {5, 1}, {5, 2}, "x           "},
        {"tab blanks up to the next column 9", "ab\tc", {5, 1}, {5, 10}, "ab      c   "},
        {"tab at column 9 goes on to 17", "\t", {5, 9}, {5, 17}, "            "},
        {"line feed is a line end", "ab\ncd", {5, 1}, {6, 3}, "ab          "},
        {"carriage return is a line end", "ab\rcd", {5, 1}, {6, 3}, "ab          "},
        {"11 homes the cursor", "ab\x0b", {5, 1}, {1, 1}, "ab          "},
        {"28 to 31 move right, left, up, down",
         "a\x1c\x1c\x1d\x1e\x1f\x1f",
         {5, 1},
         {6, 3},
         "a           "},
        {"other codes below 32 are glyphs", "\x01\x1b", {5, 1}, {5, 3}, "\x01\x1b          "},
    };
    for (const ControlCase& c : cases) {
        ScreenModel screen;
        screen.setCursor(c.start.row, c.start.column);
        screen.writeCharacters(c.text);
        EXPECT_EQ(cursorOf(screen), c.cursorAfter) << c.name;
        EXPECT_EQ(screen.rowCodes(5).substr(0, 12), c.row5) << c.name;
    }
}

TEST(ScreenModel, BellAndFormFeed) {
    ScreenModel screen;
    screen.writeCharacters("ab\a\a");
    // takeBells returns the count and resets it, so a second call gives 0.
    EXPECT_EQ(screen.takeBells(), 2);
    EXPECT_EQ(screen.takeBells(), 0);
    screen.setColour({0, 7});
    screen.writeCharacters("\f");
    EXPECT_EQ(cursorOf(screen), (Place{1, 1}));
    EXPECT_EQ(screen.cell(1, 1), (Cell{' ', {0, 7}})) << "12 clears in the current colours";
}

TEST(ScreenModel, ClearBlanksEveryRowInTheCurrentColours) {
    ScreenModel screen;
    screen.writeText("abc");
    screen.setColour(inverseColours);
    screen.clear();
    EXPECT_EQ(cursorOf(screen), (Place{1, 1}));
    // Rows 1, 24 and 25 are checked, showing that clear blanks row 25 too, unlike scrolling.
    for (int row : {1, 24, 25}) EXPECT_EQ(screen.cell(row, 80), (Cell{' ', inverseColours}));
    EXPECT_EQ(screen.colour(), inverseColours);
}

// Each cell keeps the colour that was current when it was written, so a later setColour leaves
// earlier text unchanged.
TEST(ScreenModel, EveryCharacterTakesTheCurrentColours) {
    ScreenModel screen;
    screen.writeText("a");
    screen.setColour(highlightColours);
    screen.writeText("b");
    EXPECT_EQ(screen.cell(1, 1), (Cell{'a', normalColours}));
    EXPECT_EQ(screen.cell(1, 2), (Cell{'b', highlightColours}));
}

}  // namespace
}  // namespace screenkit
