/*
 * Carries out the console operations on the screen model. Bad arguments to cursor, colour and
 * character calls become a fatal error. Every wait first presents the screen to the backend with a
 * `Wait` tag saying what comes next, then reads keys. Every ending presents the screen with
 * `Wait::End` and throws `ProgramEnded`. Bells collected by the model are sounded before each
 * present and after each text write.
 */
#include "screenkit/console.h"

#include "screenkit/line_editor.h"
#include "screenkit/text.h"

namespace screenkit {

// Bells go first, so beeps caused by written text sound before the screen is handed to the
// backend.
[[gnu::hot]] void Console::present(Wait next) {
    soundBells();
    backend_.present(screen_, next);
}

void Console::soundBells() {
    // One backend beep per bell that `takeBells` hands over.
    for (int bells = screen_.takeBells(); bells > 0; --bells) backend_.beep();
}

void Console::setCursorPosition(int row, int column) {
    // Bounds are 1-based and inclusive; this refuses the pending-wrap column that `placeCursor`
    // allows.
    if (row < 1 || row > ScreenModel::rowCount || column < 1 || column > ScreenModel::columnCount) {
        fatalError("Illegal function call", "set cursor position");
    }
    screen_.setCursor(row, column);
}

void Console::setColour(int foreground, int background) {
    // Foreground may be 0 to 31 and background 0 to 15; anything outside is a fatal error.
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
        fatalError("Illegal function call", "set colour");
    }
    screen_.setColour(
        {static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)});
}

void Console::writeText(std::string_view text) {
    screen_.writeText(text);
    soundBells();
}

void Console::writeTextAndEndLine(std::string_view text) {
    writeText(text);
    screen_.lineEnd();
}

std::string Console::characterByCode(int code) {
    if (code < 0 || code > 255) fatalError("Illegal function call", "character by code");
    return std::string(1, static_cast<char>(code));
}

void Console::writeNumber(float number) {
    writeText(ordinaryNumberText(number));
}

void Console::writeNumberInThreeColumns(float number) {
    // Goes straight to `writeCharacters` and skips `soundBells`, unlike `writeNumber`.
    screen_.writeCharacters(threeColumnNumberText(number));
}

[[gnu::hot]] Key Console::nextKeyPress() {
    // Keys that `isKeyPress` rejects are read and dropped until a real key press comes.
    for (;;) {
        const Key key = backend_.readKey();
        if (isKeyPress(key)) return key;
    }
}

std::uint8_t Console::waitForOneKey() {
    present(Wait::OneKey);
    const Key key = nextKeyPress();
    switch (key.name) {
        // End of input ends the program with status 0; `endProgram` never returns, so nothing
        // falls through to the next case.
        case KeyName::EndOfInput:
            endProgram(exitStatus::normal);
        case KeyName::Character:
            return key.code;
        default:
            return 0;
    }
}

std::string Console::readLine(std::string_view prompt) {
    screen_.writeCharacters(prompt);
    soundBells();
    // The session drives the editing through `waitForKeyOfLine` and the other line-read
    // operations.
    return LineEditorSession(*this).run();
}

Key Console::waitForKeyOfLine(bool firstKey) {
    present(firstKey ? Wait::LineRead : Wait::LineKey);
    return nextKeyPress();
}

void Console::breakProgram() {
    backend_.discardTypeahead();
    screen_.setCursorVisible(false);
    screen_.writeCharacters("*Break*");
    screen_.lineEnd();
    stopSequence(exitStatus::interrupted);
}

void Console::beep() {
    // The screen is presented with `Wait::None` first, so the display is up to date when the beep
    // sounds.
    present(Wait::None);
    backend_.beep();
}

void Console::endProgram(int status) {
    present(Wait::End);
    throw ProgramEnded{status};
}

void Console::fatalError(std::string_view message, std::string_view where) {
    backend_.reportFatalError(message);
    screen_.setCursorVisible(false);
    screen_.lineEnd();
    screen_.writeText(std::string(message) + " in " + std::string(where));
    screen_.lineEnd();
    // When the keyboard is not a terminal there is no key to wait for, so the program ends at once
    // with status 1; otherwise a blank line comes before the stop sequence.
    if (!backend_.keyboardIsTerminal()) endProgram(exitStatus::fatalError);
    screen_.lineEnd();
    stopSequence(exitStatus::fatalError);
}

void Console::stopSequence(int status) {
    screen_.setCursorVisible(false);
    screen_.writeText("Hit any key to return to system");
    // Present, pause, then drop typeahead: only a key pressed after the prompt is shown can end
    // the program.
    present(Wait::OneKey);
    backend_.pauseBeforeStop();
    backend_.discardTypeahead();
    nextKeyPress();
    screen_.lineEnd();
    endProgram(status);
}

}  // namespace screenkit
