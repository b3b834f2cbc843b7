#pragma once

#include <cstddef>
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

}  // namespace screenkit
