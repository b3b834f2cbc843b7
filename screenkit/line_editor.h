#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "screenkit/key.h"

namespace screenkit {

// The line being typed at a prompt and what each key does to it. It draws nothing: the
// console's line read shows the line after every key, and beeps for a refused one.
class LineEditor {
  public:
    static constexpr std::size_t maximumLength = 255;

    enum class Outcome {
        Edited,    // the line, the position or the mode may have changed
        Ignored,   // nothing changes and nothing is heard
        Refused,   // nothing changes; the console beeps
        Finished,  // Enter
        Break,     // Ctrl+C
    };

    Outcome apply(Key key);

    const std::string& line() const { return line_; }
    // 0 is before the first character, line().size() after the last.
    std::size_t position() const { return position_; }
    bool insertMode() const { return insertMode_; }

  private:
    Outcome applyCharacter(std::uint8_t code);
    Outcome typeCharacter(std::uint8_t code);
    Outcome typeTab();
    void removeAt(std::size_t index);
    void wordLeft();
    void wordRight();

    std::string line_;
    std::size_t position_ = 0;
    bool insertMode_ = false;
};

class Console;

// One line read on the console: a LineEditor fed with the console's keys, its line shown from
// the cell after the prompt, wrapping at column 80 and scrolling the text window when it runs
// past row 24.
class LineEditorSession {
  public:
    // The line starts at the console's cursor.
    explicit LineEditorSession(Console& console);

    // The line typed, once Enter ends it.
    std::string run();

  private:
    struct Place {
        int row;
        int column;
    };

    // Where character `index` of the line stands (-1: the last cell before it). A row the line
    // runs onto below row 24 is brought in by scrolling the text window, as a line end does.
    Place placeOf(int index);
    void draw(const std::string& line, std::size_t shownLength);
    // The cursor at the edit position. After a character written in column 80 at the end of
    // the line it waits at column 81, as it does after writing text.
    void placeCursor(std::size_t position, std::size_t length);

    Console& console_;
    int anchorRow_;
    int anchorColumn_;
    // The line's second row comes below this one. A line begun on row 25 goes on at row 24, as
    // a line end from row 25 does.
    int rowAboveSecond_;
};

}  // namespace screenkit
