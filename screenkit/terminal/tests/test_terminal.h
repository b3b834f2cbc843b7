#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screenkit/terminal/appearance.h"

namespace screenkit::testing {

// A terminal of 80x25 cells (or another size) that understands the bytes an xterm-like
// terminal would take from the series, and nothing more: anything else is noted in `errors`, as
// is a cursor position beyond the screen and an erase in reverse video (terminals differ there).
// Colours are kept as the SGR numbers that set them (39 and 49: the terminal's own colours).
// Erasing fills with the background in force (or, as some terminals do, with the terminal's
// own colours), and autowrap starts on, as on the real terminals.
class TestTerminal {
  public:
    enum class Erasing { InBackgroundInForce, InOwnColours };

    struct Cell {
        char32_t glyph = U' ';
        int foreground = 39;
        int background = 49;
        bool blink = false;
        bool bold = false;
        bool reverse = false;
    };

    // How this terminal keeps a cell that the renderer draws as `glyph` in `attributes`.
    static Cell cellShowing(char32_t glyph, const TerminalAttributes& attributes);
    // Whether `shown` looks as `wanted` does: a blank only by its background (reverse video
    // included), since its foreground cannot be seen; anything else in full.
    static bool looksLike(const Cell& shown, const Cell& wanted);
    // A cell in words, for a failure's message.
    static std::string describe(const Cell& cell);

    explicit TestTerminal(int rows = 25, int columns = 80,
                          Erasing erasing = Erasing::InBackgroundInForce);

    void feed(std::string_view bytes);

    int rows() const { return rowCount_; }
    int columns() const { return columnCount_; }
    const Cell& cell(int row, int column) const {
        return cells_[(row - 1) * columnCount_ + column - 1];
    }
    // The row's glyphs as UTF-8.
    std::string rowText(int row) const;

    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorStyle() const { return cursorStyle_; }      // the n of CSI n SP q
    int consoleCursor() const { return consoleCursor_; }  // the n of CSI ? n c
    bool autowrap() const { return autowrap_; }
    bool synchronizing() const { return synchronizing_; }
    bool attributesReset() const {
        return pen_.foreground == 39 && pen_.background == 49 && !pen_.blink && !pen_.bold &&
               !pen_.reverse;
    }
    int bells() const { return bells_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // The questions put to the terminal: "DCS <body>" for a device control string, "CSI c" for
    // the device attributes.
    const std::vector<std::string>& queries() const { return queries_; }

  private:
    enum class State { Text, Escape, Csi, Dcs, DcsEscape };

    void print(char32_t glyph);
    void control(char c);
    void sequence(char final);
    void selectGraphicRendition(const std::vector<int>& parameters);
    void lineFeed();
    void erase(int fromIndex, int toIndex);
    void error(std::string what);

    int rowCount_;
    int columnCount_;
    Erasing erasing_;
    std::vector<Cell> cells_;
    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;
    Cell pen_;
    bool cursorVisible_ = true;
    int cursorStyle_ = 0;
    int consoleCursor_ = 0;
    bool autowrap_ = true;
    bool synchronizing_ = false;
    int bells_ = 0;
    std::vector<std::string> errors_;
    std::vector<std::string> queries_;

    State state_ = State::Text;
    std::string csi_;
    char32_t utf8Character_ = 0;
    int utf8Remaining_ = 0;
};

}  // namespace screenkit::testing
