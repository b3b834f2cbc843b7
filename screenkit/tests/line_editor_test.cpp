/*
 * Tests the LineEditor on its own and through Console::readLine. readWith plays a key script, adds
 * Enter, reads at row 17, column 1 after a fixed 15-character prompt, and returns the line,
 * optionally with the beep count and the final screen. The tables cover editing keys and their
 * control-key twins, the 255-character limit, and which keys leave insert mode. The later tests
 * follow the echo, cursor shape, wrapping, scrolling on rows 24 and 25, Break and end of input.
 */
#include "screenkit/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "screenkit/console.h"
#include "screenkit/headless_backend.h"
#include "screenkit/program.h"
#include "screenkit/tests/screen_test_support.h"

namespace screenkit {
namespace {

// Keys played to a read at row 17, column 1 after "Number ?     >>", then Enter.
struct EditCase {
    // Each case's name, its keys before Enter, the line expected back, and the beeps expected
    // (zero unless given).
    const char* name;
    KeyScript keys;
    std::string line;
    int beeps = 0;
};

// enter() is called on a copy because the caller's script is const.
std::string readWith(const KeyScript& keys, int* beeps = nullptr,
                     ScreenModel* screenAfter = nullptr) {
    KeyScript script = keys;
    HeadlessBackend backend(script.enter());
    Console console(backend);
    console.setCursorPosition(17, 1);
    std::string line = console.readLine("Number ?     >>");
    // Counted after readLine returns, so this covers every beep of the read.
    if (beeps) *beeps = backend.beeps();
    if (screenAfter) *screenAfter = console.screen();
    return line;
}

KeyScript keys() {
    return KeyScript();
}

TEST(LineEditor, KeysEditTheLine) {
    // 255 characters is the most a line holds. Each way of adding a 256th character beeps and
    // leaves the line as it was.
    const std::string full(255, 'a');
    // Positions count from 0. After 'ab' a Tab goes to 8, typing six blanks before 'c'. After 247
    // characters a Tab types one blank and fills 248, while after 250 it would pass 255, so it
    // beeps and types nothing. Overtype is the starting mode, so 'a', Left, 'b' leaves 'b'. In
    // 'a\x82b c' the \x82 byte is not a word character, so the second Ctrl+Left stops at 'b'.
    const EditCase cases[] = {
        {"overtype is the start mode", keys().type("a").press(KeyName::Left).type("b"), "b"},
        {"insert mode inserts",
         keys().type("a").press(KeyName::Left).press(KeyName::Insert).type("b"), "ba"},
        {"Left switches insert mode off",
         keys().press(KeyName::Insert).type("a").press(KeyName::Left).type("b"), "b"},
        {"Ctrl+R is Insert",
         keys()
             .type("a")
             .press(KeyName::Left)
             .type("\x12"
                   "b"),
         "ba"},
        {"Ctrl+] is Left",
         keys().type("ab\x1d"
                     "c"),
         "ac"},
        {"Right moves over a character",
         keys().type("ab").press(KeyName::Home).press(KeyName::Right).type("x"), "ax"},
        {"Right at the end types a blank", keys().type("a").press(KeyName::Right).type("b"), "a b"},
        {"Ctrl+\\ at the end types a blank",
         keys().type("a\x1c"
                     "b"),
         "a b"},
        {"Backspace removes the character before", keys().type("abc\b"), "ab"},
        {"Backspace in the middle", keys().type("abc").press(KeyName::Left).type("\b"), "ac"},
        {"Backspace at the start removes the first character",
         keys().type("abc").press(KeyName::Home).type("\b"), "bc"},
        {"Backspace on an empty line is silent", keys().type("\b"), ""},
        {"Delete removes the character at the cursor",
         keys().type("abc").press(KeyName::Home).press(KeyName::Delete), "bc"},
        {"Delete at the end does nothing", keys().type("abc").press(KeyName::Delete), "abc"},
        {"Home and End",
         keys()
             .type("bc")
             .press(KeyName::Home)
             .press(KeyName::Insert)
             .type("a")
             .press(KeyName::End)
             .type("d"),
         "abcd"},
        {"Ctrl+K is Home, Ctrl+N is End",
         keys().type("bc\x0b"
                     "a\x0e"
                     "d"),
         "acd"},
        {"Ctrl+End cuts the line",
         keys().type("abcdef").press(KeyName::Left).press(KeyName::Left).press(KeyName::CtrlEnd),
         "abcd"},
        {"Ctrl+E is Ctrl+End", keys().type("abc\x1d\x05"), "ab"},
        {"Esc removes the whole line",
         keys().type("abc\x1b"
                     "d"),
         "d"},
        {"Ctrl+U is Esc", keys().type("abc\x15"), ""},
        {"Tab types blanks to the next multiple of 8", keys().type("ab\tc"), "ab      c"},
        {"Tab at a multiple of 8 types eight blanks", keys().type("\t|"), "        |"},
        {"Ctrl+Left goes to the start of the word",
         keys().type("one two  ").press(KeyName::CtrlLeft).type("T"), "one Two  "},
        {"Ctrl+Left skips punctuation first",
         keys().type("ab, cd").press(KeyName::CtrlLeft).press(KeyName::CtrlLeft).type("X"),
         "Xb, cd"},
        {"Ctrl+B is Ctrl+Left",
         keys().type("one two\x02"
                     "T"),
         "one Two"},
        {"Ctrl+Right goes to the next word",
         keys().type("one, two").press(KeyName::Home).press(KeyName::CtrlRight).type("T"),
         "one, Two"},
        {"Ctrl+Right from the last word goes to the end",
         keys()
             .type("one two")
             .press(KeyName::Home)
             .press(KeyName::CtrlRight)
             .press(KeyName::CtrlRight)
             .type("!"),
         "one two!"},
        {"Ctrl+F is Ctrl+Right",
         keys().type("ab cd\x0b\x06"
                     "X"),
         "ab Xd"},
        {"words are ASCII letters and digits only",
         keys()
             .type("a\x82"
                   "b c")
             .press(KeyName::CtrlLeft)
             .press(KeyName::CtrlLeft)
             .type("X"),
         "a\x82X c"},
        {"function keys are ignored silently",
         keys().type("a").press(KeyName::Function, 1).press(KeyName::Function, 12), "a"},
        {"Ctrl+J, Ctrl+T and code 253 are ignored silently", keys().type("a\x0a\x14\xfd"), "a"},
        {"Ctrl with some letters types glyphs", keys().type("\x01\x04\x0f\x10\x11\x13\x16\x1a"),
         "\x01\x04\x0f\x10\x11\x13\x16\x1a"},
        {"blanks and punctuation are kept", keys().type(" 1, \"2\" "), " 1, \"2\" "},
        {"Up, Down, Page keys, Shift+Tab and Alt beep",
         keys()
             .type("a")
             .press(KeyName::Up)
             .press(KeyName::Down)
             .press(KeyName::PageUp)
             .press(KeyName::PageDown)
             .press(KeyName::ShiftTab)
             .press(KeyName::Alt, 'x'),
         "a", 6},
        {"Ctrl+G, Ctrl+L, Ctrl+^ and Ctrl+_ beep", keys().type("\x07\x0c\x1e\x1f"), "", 4},
        {"an unmappable character beeps", keys().press(KeyName::Other), "", 1},
        {"the 256th character beeps", keys().type(full + "b"), full, 1},
        {"insert on a full line beeps",
         keys().type(full).press(KeyName::Home).press(KeyName::Insert).type("b"), full, 1},
        {"overtyping inside a full line is allowed",
         keys().type(full).press(KeyName::Home).type("b"), "b" + full.substr(1)},
        {"Right at the end of a full line beeps", keys().type(full).press(KeyName::Right), full, 1},
        {"Tab beyond the limit beeps and types nothing", keys().type(std::string(250, 'a') + "\t"),
         std::string(250, 'a'), 1},
        {"Tab up to the limit is allowed", keys().type(std::string(247, 'a') + "\t"),
         std::string(248, 'a').replace(247, 1, " "), 0},
    };
    // Each case gets a fresh backend and console, so the beeps counted belong to that case alone.
    for (const EditCase& c : cases) {
        int beeps = 0;
        EXPECT_EQ(readWith(c.keys, &beeps), c.line) << c.name;
        EXPECT_EQ(beeps, c.beeps) << c.name;
    }
}

// Each key is applied with insert mode on, after 'x' and Insert. Moving and clearing keys end
// insert mode, and so does Ctrl+J, though it changes nothing in the line. Backspace, Delete, Tab,
// Ctrl+T, characters and refused keys keep it.
TEST(LineEditor, MovingAndClearingKeysSwitchInsertModeOff) {
    struct ModeCase {
        const char* name;
        Key key;
        bool leavesInsertMode;
    };
    const auto ch = Key::character;
    const auto named = [](KeyName name) { return Key::named(name); };
    const ModeCase cases[] = {
        {"Left", named(KeyName::Left), true},
        {"Ctrl+]", ch(29), true},
        {"Right", named(KeyName::Right), true},
        {"Ctrl+\\", ch(28), true},
        {"Ctrl+Left", named(KeyName::CtrlLeft), true},
        {"Ctrl+B", ch(2), true},
        {"Ctrl+Right", named(KeyName::CtrlRight), true},
        {"Ctrl+F", ch(6), true},
        {"Home", named(KeyName::Home), true},
        {"Ctrl+K", ch(11), true},
        {"End", named(KeyName::End), true},
        {"Ctrl+N", ch(14), true},
        {"Ctrl+End", named(KeyName::CtrlEnd), true},
        {"Ctrl+E", ch(5), true},
        {"Esc", ch(27), true},
        {"Ctrl+U", ch(21), true},
        {"Ctrl+J", ch(10), true},
        {"Enter", ch(13), true},
        {"Backspace", ch(8), false},
        {"Delete", named(KeyName::Delete), false},
        {"Tab", ch(9), false},
        {"Ctrl+T", ch(20), false},
        {"a character", ch('a'), false},
        {"a refused key", named(KeyName::Up), false},
    };
    for (const ModeCase& c : cases) {
        // No console is involved: apply takes one key at a time, and insertMode reports the mode
        // after it.
        LineEditor editor;
        editor.apply(ch('x'));
        editor.apply(named(KeyName::Insert));
        editor.apply(c.key);
        EXPECT_EQ(editor.insertMode(), !c.leavesInsertMode) << c.name;
    }
}

// After Enter the cursor goes to column 1 of the row below the prompt and is hidden again.
TEST(LineEditor, EchoesAfterThePromptAndEndsTheLineOnEnter) {
    ScreenModel screen;
    EXPECT_EQ(readWith(keys().type("12"), nullptr, &screen), "12");
    EXPECT_EQ(screenRows(screen)[16], "Number ?     >>12");
    EXPECT_EQ(screen.cursorRow(), 18);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_FALSE(screen.cursorVisible());
}

// One screen per key. Before 'a' the cursor waits as an underline at column 16, just past the
// 15-character prompt. After 'ab' and Left (shown[3]) it stands at 17, and Insert turns it into a
// block (shown[4]).
TEST(LineEditor, CursorShowsTheEditPositionAndTheMode) {
    HeadlessBackend backend(keys().type("ab").press(KeyName::Left).press(KeyName::Insert).enter());
    Console console(backend);
    console.setCursorPosition(17, 1);
    console.readLine("Number ?     >>");
    const auto& shown = backend.screensAtKeys();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_TRUE(shown[0].cursorVisible());
    EXPECT_EQ(shown[0].cursorColumn(), 16);
    EXPECT_EQ(shown[0].cursorShape(), CursorShape::Underline);
    EXPECT_EQ(shown[3].cursorColumn(), 17);
    EXPECT_EQ(shown[4].cursorShape(), CursorShape::Block);
}

// Characters removed from the line must be overwritten with blanks on the row too, or the old tail
// would still show after the shorter line.
TEST(LineEditor, RemovedCharactersAreBlankedOnTheScreen) {
    ScreenModel screen;
    readWith(
        keys().type("abcdef").press(KeyName::Home).press(KeyName::Delete).press(KeyName::Delete),
        nullptr, &screen);
    EXPECT_EQ(screenRows(screen)[16], "Number ?     >>cdef");
    readWith(keys().type("abcdef\x1b"), nullptr, &screen);
    EXPECT_EQ(screenRows(screen)[16], "Number ?     >>");
}

// The 15 prompt characters and the 65-character answer fill columns 1 to 80 exactly. The cursor
// waits past column 80 without wrapping, so Enter goes to row 18, not 19.
TEST(LineEditor, ALineThatFillsTheRowKeepsTheWrapPending) {
    ScreenModel screen;
    const std::string answer(65, '7');
    readWith(keys().type(answer), nullptr, &screen);
    EXPECT_EQ(screenRows(screen)[16], "Number ?     >>" + answer);
    EXPECT_EQ(screen.cursorRow(), 18) << "Enter at column 81 makes an ordinary line end";
}

// The three characters past column 80 wrap to row 18. Enter ends the row the cursor stands on:
// from the end of the line it goes to row 19, and from Home on row 17 it goes to 18.
TEST(LineEditor, ALongLineWrapsAndEnterEndsTheRowWhereTheCursorStands) {
    ScreenModel screen;
    const std::string answer = std::string(65, 'a') + "bcd";
    readWith(keys().type(answer), nullptr, &screen);
    EXPECT_EQ(screenRows(screen)[17], "bcd");
    EXPECT_EQ(screen.cursorRow(), 19);

    readWith(keys().type(answer).press(KeyName::Home), nullptr, &screen);
    EXPECT_EQ(screen.cursorRow(), 18) << "Enter pressed with the cursor on the prompt row";
}

// 10 prompt characters plus 72 typed fill row 24 and spill two onto the next row. Rows 1 to 24
// scroll up once, putting 'yz' on row 24. Enter on row 24 scrolls again, so the prompt ends on row
// 22, while row 25 stays out of the scroll.
TEST(LineEditor, ALineRunningPastRow24ScrollsTheTextWindow) {
    HeadlessBackend backend(keys().type(std::string(70, 'x') + "yz").enter());
    Console console(backend);
    console.setCursorPosition(1, 1);
    console.writeText("top row");
    console.setCursorPosition(25, 1);
    console.writeText("row 25 stays");
    console.setCursorPosition(24, 1);
    EXPECT_EQ(console.readLine("Prompt >  "), std::string(70, 'x') + "yz");
    const auto rows = screenRows(console.screen());
    EXPECT_EQ(rows[0], "") << "the old row 1 scrolled away";
    EXPECT_EQ(rows[21], "Prompt >  " + std::string(70, 'x'));
    EXPECT_EQ(rows[22], "yz");
    EXPECT_EQ(rows[23], "") << "Enter on row 24 scrolls once more";
    EXPECT_EQ(rows[24], "row 25 stays");
    EXPECT_EQ(console.screen().cursorRow(), 24);
}

// Starting on row 25, the spill goes on at row 24 after one scroll of rows 1 to 24. 'yz' then
// takes columns 1 and 2 there and the cursor waits at column 3. Enter scrolls rows 1 to 24 once
// more.
TEST(LineEditor, ALineRunningPastColumn80OnRow25GoesOnAtRow24) {
    HeadlessBackend backend(keys().type(std::string(70, 'x') + "yz").enter());
    Console console(backend);
    console.writeText("top row");
    console.setCursorPosition(2, 1);
    console.writeText("second row");
    console.setCursorPosition(25, 1);
    EXPECT_EQ(console.readLine("Prompt >  "), std::string(70, 'x') + "yz");
    const auto& atEnter = backend.screensAtKeys().back();
    EXPECT_EQ(screenRows(atEnter)[0], "second row") << "one scroll of rows 1 to 24";
    EXPECT_EQ(screenRows(atEnter)[23], "yz");
    EXPECT_EQ(atEnter.cursorRow(), 24);
    EXPECT_EQ(atEnter.cursorColumn(), 3);
    const auto rows = screenRows(console.screen());
    EXPECT_EQ(rows[22], "yz") << "Enter on row 24 scrolls once more";
    EXPECT_EQ(rows[24], "Prompt >  " + std::string(70, 'x')) << "row 25 never moves";
    EXPECT_EQ(console.screen().cursorRow(), 24);
}

// Ctrl+C (code 3) with a terminal keyboard ends the read. '*Break*' follows the whole line even
// with the cursor at Home, then the stop message and one key are taken, and the status is
// interrupted.
TEST(LineEditor, BreakWritesTheMessageAfterTheLineAndStops) {
    HeadlessBackend backend(keys()
                                .type("abc")
                                .press(KeyName::Home)
                                .type("\x03"
                                      "x"),
                            true);
    Console console(backend);
    const int status = runProgram(console, [](Console& c) {
        c.setCursorPosition(17, 1);
        c.readLine("Number ?     >>");
    });
    EXPECT_EQ(status, exitStatus::interrupted);
    const auto rows = screenRows(console.screen());
    EXPECT_EQ(rows[16], "Number ?     >>abc*Break*");
    EXPECT_EQ(rows[17], "Hit any key to return to system");
    EXPECT_EQ(console.screen().cursorRow(), 19);
    EXPECT_FALSE(console.screen().cursorVisible());
}

// Unlike at a single-key wait, keys running out before Enter is a fatal error. The partial line
// stays on screen and the message takes the next row.
TEST(LineEditor, EndOfInputDuringAReadIsAFatalError) {
    HeadlessBackend backend(keys().type("ab"));
    Console console(backend);
    const int status = runProgram(console, [](Console& c) {
        c.setCursorPosition(17, 1);
        c.readLine("Number ?     >>");
    });
    EXPECT_EQ(status, exitStatus::fatalError);
    const auto rows = screenRows(console.screen());
    EXPECT_EQ(rows[16], "Number ?     >>ab");
    EXPECT_EQ(rows[17], "Input past end of file in read a line");
}

}  // namespace
}  // namespace screenkit
