#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screenkit/backend.h"
#include "screenkit/screen_model.h"

namespace screenkit {

// Thrown by the operations that end the program; the program's entry point catches it,
// gives the terminal back and exits with `status`.
struct ProgramEnded {
    int status = 0;
};

namespace exitStatus {
inline constexpr int normal = 0;
inline constexpr int fatalError = 1;
inline constexpr int interrupted = 130;
}  // namespace exitStatus

// The text console every screen is drawn on: the operations of the series over a screen model,
// shown and fed by a backend. Rows and columns are 1-based.
class Console {
  public:
    explicit Console(Backend& backend) : backend_(backend) {}

    void clearScreen() { screen_.clear(); }
    void setCursorPosition(int row, int column);
    void setColour(int foreground, int background);
    void setColour(ColourPair colour) { setColour(colour.foreground, colour.background); }
    void writeText(std::string_view text);
    void writeTextAndEndLine(std::string_view text = {});
    void moveToColumn(int column) { screen_.moveToColumn(column); }
    std::string characterByCode(int code);
    void writeNumber(float number);
    void writeNumberInThreeColumns(float number);

    // Any key ends the wait; keys without a character give code 0. At the end of redirected
    // input the program ends quietly.
    std::uint8_t waitForOneKey();
    // The line editor: writes the prompt, lets the user type and edit one line, returns it
    // without the Enter.
    std::string readLine(std::string_view prompt);
    void beep();
    [[noreturn]] void endProgram(int status = exitStatus::normal);

    // Writes the message with where it happened and stops the program with the stop sequence.
    [[noreturn]] void fatalError(std::string_view message, std::string_view where);

    const ScreenModel& screen() const { return screen_; }

    // The operations of a line read, for the line editor. A line read shows the screen before
    // each of its keys; `firstKey` tells the backend that the read begins.
    Key waitForKeyOfLine(bool firstKey);
    void setCursorVisible(bool visible) { screen_.setCursorVisible(visible); }
    void setCursorShape(CursorShape shape) { screen_.setCursorShape(shape); }
    // Any cell, or the pending wrap (column 81), where setCursorPosition would refuse it.
    void placeCursor(int row, int column) { screen_.setCursor(row, column); }
    // One cell in the current colours; the cursor stays.
    void setCharacterAt(int row, int column, std::uint8_t code) {
        screen_.setCell(row, column, code);
    }
    void scrollTextWindow() { screen_.scrollTextWindow(); }
    // The bell for a key that does nothing; the screen is as it was shown before the key.
    void beepAtRefusedKey() { backend_.beep(); }
    // Ctrl+C in a line read: "*Break*" at the cursor, then the stop sequence (status 130).
    [[noreturn]] void breakProgram();

  private:
    void present(Wait next);
    void soundBells();
    // The next key press from the keyboard: keycode::notAKeyPress is passed over here, the one
    // place every wait reads its keys.
    Key nextKeyPress();
    [[noreturn]] void stopSequence(int status);

    Backend& backend_;
    ScreenModel screen_;
};

}  // namespace screenkit
