#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace screenkit {

// A foreground (0-31; 16-31 blink) and a background (0-15; 8-15 show as 0-7) of the
// 16-colour text palette.
struct ColourPair {
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    friend constexpr bool operator==(const ColourPair&, const ColourPair&) = default;
};

inline constexpr ColourPair normalColours{7, 0};
inline constexpr ColourPair inverseColours{0, 7};
inline constexpr ColourPair highlightColours{1, 0};

struct Cell {
    std::uint8_t code = ' ';
    ColourPair colour = normalColours;
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape : std::uint8_t { Underline, Block };

// The codes below 32 that act when written instead of showing a glyph; every other code shows
// its glyph.
enum class ControlCode : std::uint8_t {
    Bell = 7,
    Backspace = 8,  // one column left, blanking that cell
    Tab = 9,        // blanks up to the next column 9, 17, 25, ...
    LineFeed = 10,  // a line end
    Home = 11,      // row 1, column 1
    ClearScreen = 12,
    CarriageReturn = 13,  // a line end
    CursorRight = 28,
    CursorLeft = 29,
    CursorUp = 30,
    CursorDown = 31,
};

// The 25x80 screen with its cursor and current colour pair, and every rule of writing,
// wrapping and scrolling. It does no input or output of its own.
//
// The cursor column runs from 1 to 81. Column 81 is the pending wrap: it is reached by writing
// in column 80, and the next printable character first makes a line end. It is shown in
// column 80.
class ScreenModel {
  public:
    static constexpr int rowCount = 25;
    static constexpr int columnCount = 80;
    static constexpr int textWindowBottom = 24;  // rows 1-24 scroll; row 25 never moves
    static constexpr int pendingWrapColumn = columnCount + 1;

    ScreenModel();

    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    // Changes with every change to the row, to a value no row of any model has had before, and
    // a copy keeps it with the cells: a view that remembers the stamp of the row it last drew
    // knows the row has not changed without looking at it.
    std::uint64_t rowStamp(int row) const { return rowStamps_[static_cast<std::size_t>(row - 1)]; }
    // The codes of one row, 80 bytes.
    std::string rowCodes(int row) const;

    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    bool cursorVisible() const { return cursorVisible_; }
    CursorShape cursorShape() const { return cursorShape_; }
    ColourPair colour() const { return colour_; }

    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    void setCursorShape(CursorShape shape) { cursorShape_ = shape; }
    void setColour(ColourPair colour) { colour_ = colour; }

    // Becomes a copy of `other`, copying only the rows whose stamps differ: a copy kept of a
    // screen that changes a little at a time costs what changed.
    void copyFrom(const ScreenModel& other);

    // Row 1-25, column 1-81.
    void setCursor(int row, int column);
    void clear();
    void lineEnd();
    // Moves rows 1-24 up by one; the new row 24 is blank in the current colour pair.
    void scrollTextWindow();

    // A text that does not fit in the rest of the row starts on the next row (unless the
    // cursor is at column 1), then the characters are written under the wrap rule.
    void writeText(std::string_view text);
    // The characters under the wrap rule, without the fit rule.
    void writeCharacters(std::string_view text);
    void writeCharacter(std::uint8_t code);
    void moveToColumn(int column);

    // Writes one code in the current colour pair at a cell; no cursor movement, no rules.
    // Cells outside the grid are ignored.
    void setCell(int row, int column, std::uint8_t code);

    // Bell characters written since the last call; the console sounds them.
    int takeBells();

  private:
    static constexpr int index(int row, int column) { return (row - 1) * columnCount + column - 1; }
    void writePrintable(std::uint8_t code);
    void blankRow(int row);
    void rowChanged(int row);

    std::array<Cell, rowCount * columnCount> cells_{};
    std::array<std::uint64_t, rowCount> rowStamps_{};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    bool cursorVisible_ = false;
    CursorShape cursorShape_ = CursorShape::Underline;
    ColourPair colour_ = normalColours;
    int pendingBells_ = 0;
};

}  // namespace screenkit
