/*
 * Tests the Console on a HeadlessBackend: its number formats, its text helpers, key waits, what
 * the backend is shown before each wait, the range checks on its arguments, fatal errors, end of
 * input and bell characters. ConsoleFixture builds the backend before the console that uses it.
 * runProgram runs a program body on the console and turns how it ended into an exit status.
 * Screens are compared as row strings, where a blank row reads as an empty string.
 */
#include "screenkit/console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "screenkit/headless_backend.h"
#include "screenkit/program.h"
#include "screenkit/tests/screen_test_support.h"
#include "screenkit/text.h"

namespace screenkit {
namespace {

using ::testing::ElementsAre;

// Non-negative numbers get a leading blank where the minus sign would stand, and every number gets
// a trailing blank. A zero integer part is dropped (0.5 prints as .5). 1234567 still prints in
// full, while 100000000 switches to exponent form.
TEST(NumberForms, OrdinaryFormHasASignPositionAndATrailingBlank) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, " 0 "},     {5.0f, " 5 "},
        {14.0f, " 14 "},   {24.0f, " 24 "},
        {-3.0f, "-3 "},    {0.5f, " .5 "},
        {-0.25f, "-.25 "}, {1234567.0f, " 1234567 "},
        {2.5f, " 2.5 "},   {100000000.0f, " 1E+8 "},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(ordinaryNumberText(number), text) << number;
}

TEST(NumberForms, ThreeColumnFormRoundsHalvesAwayFromZero) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "  0"},   {7.142857f, "  7"}, {35.714287f, " 36"}, {12.5f, " 13"},
        {12.49f, " 12"}, {0.4f, "  0"},      {87.5f, " 88"},      {100.0f, "100"},
        {999.4f, "999"}, {999.5f, "%1000"},  {1000.0f, "%1000"},  {-5.0f, " -5"},
        {-12.5f, "-13"}, {-99.0f, "-99"},    {-100.0f, "%-100"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(threeColumnNumberText(number), text) << number;
}

// sameText neither trims nor folds case. upperCase changes only a to z, so the \x84 byte and '{'
// pass through unchanged.
TEST(TextFunctions, CompareExactlyAndUpperCaseOnlyAsciiLetters) {
    EXPECT_FALSE(sameText(" 1", "1"));
    EXPECT_FALSE(sameText("q", "Q"));
    EXPECT_TRUE(sameText("Q", "Q"));
    EXPECT_EQ(upperCase(firstCharacter("yes")), "Y");
    EXPECT_EQ(firstCharacter(""), "");
    EXPECT_EQ(upperCase("\x84z{"), "\x84Z{");
}

// A console on a headless backend with its keys.
struct ConsoleFixture {
    // Members are built in declaration order, so backend exists before console is constructed over
    // it.
    explicit ConsoleFixture(const KeyScript& keys = {}, bool keyboardIsTerminal = false)
        : backend(keys, keyboardIsTerminal), console(backend) {}
    HeadlessBackend backend;
    Console console;
};

// The texts written around the number carry no blanks of their own next to it. The number's
// leading and trailing blanks separate the words. At row 3, column 79 only two cells remain, so '
// 14 ' moves whole to the next row (rows[3] is row 4) instead of being split.
TEST(Console, WriteNumberUsesTheFitRuleOnItsWholeText) {
    ConsoleFixture f;
    f.console.writeText("You answered yes to");
    f.console.writeNumber(5);
    f.console.writeText("out of 14 questions.  That comes out to ");
    f.console.writeNumberInThreeColumns(35.714287f);
    f.console.writeTextAndEndLine("%.");
    EXPECT_EQ(screenRows(f.console.screen())[0],
              "You answered yes to 5 out of 14 questions.  That comes out to  36%.");
    f.console.setCursorPosition(3, 79);
    f.console.writeNumber(14);
    EXPECT_EQ(screenRows(f.console.screen())[3], " 14")
        << "four characters do not fit in two cells";
}

// The three-column form ignores that rule. '100' starting at row 3, column 79 puts '10' in columns
// 79 and 80 and the last '0' at the start of row 4.
TEST(Console, ThreeColumnFormWrapsWithoutTheFitRule) {
    ConsoleFixture f;
    f.console.setCursorPosition(3, 79);
    f.console.writeNumberInThreeColumns(100);
    const auto rows = screenRows(f.console.screen());
    EXPECT_EQ(rows[2].substr(78), "10");
    EXPECT_EQ(rows[3], "0");
}

// Codes 27, 13 and 3 come back as themselves, while F1, Up and Alt+x give 0. Code 253 gives
// nothing and the wait goes on, so the seven results take eight keys.
TEST(Console, WaitForOneKeyReturnsCharactersAndZeroForOtherKeys) {
    ConsoleFixture f(KeyScript()
                         .type("Q\x1b\r\x03")
                         .press(KeyName::Function, 1)
                         .press(KeyName::Up)
                         .type("\xfd")  // code 253 does not end a wait
                         .press(KeyName::Alt, 'x'));
    const std::uint8_t expected[] = {'Q', 27, 13, 3, 0, 0, 0};
    for (std::uint8_t code : expected) EXPECT_EQ(f.console.waitForOneKey(), code);
    EXPECT_EQ(f.backend.keysRead(), 8u);
}

// screensAtKeys records the screen handed to the backend at each key wait. Text written before the
// wait must already be in it, and a single-key wait keeps the cursor hidden.
TEST(Console, EverythingIsShownBeforeAWaitAndTheCursorStaysHidden) {
    ConsoleFixture f(KeyScript().type("x"));
    f.console.writeText("drawn");
    f.console.waitForOneKey();
    ASSERT_EQ(f.backend.screensAtKeys().size(), 1u);
    EXPECT_EQ(screenRows(f.backend.screensAtKeys()[0])[0], "drawn");
    EXPECT_FALSE(f.backend.screensAtKeys()[0].cursorVisible());
}

// The second wait finds the key script empty, which should end the program from inside the wait.
// The failure below marks the case where it returns instead.
int waitTwice(Console& console) {
    console.waitForOneKey();
    console.waitForOneKey();
    ADD_FAILURE() << "the second wait should have ended the program";
    return 0;
}

// The backend learns from the console what follows each screen, never from the screen itself.
TEST(Console, EachScreenShownSaysWhichWaitBegins) {
    ConsoleFixture f(KeyScript()
                         .type("x")
                         .press(KeyName::Up)
                         .type("\xfd"
                               "a")
                         .enter()
                         .line("b"));
    // The waits list, in order, the reason given with each screen the backend was shown. The
    // program's own beep and its end are the last two entries.
    const int status = runProgram(f.console, [](Console& c) {
        c.waitForOneKey();
        c.readLine("?");
        c.readLine("?");
        c.beep();
        c.endProgram();
    });
    EXPECT_EQ(status, exitStatus::normal);
    // Up is refused with a beep and code 253 is no key press: neither shows the screen anew.
    EXPECT_THAT(f.backend.waits(),
                ElementsAre(Wait::OneKey, Wait::LineRead, Wait::LineKey, Wait::LineKey,
                            Wait::LineRead, Wait::LineKey, Wait::None, Wait::End));
}

// Running out of keys at a single-key wait is not an error: status 0, and the screen is left as
// the program drew it.
TEST(Console, EndOfInputAtAWaitEndsQuietlyWithStatusZero) {
    ConsoleFixture f(KeyScript().type("x"));
    f.console.writeText("kept");
    const int status = runProgram(f.console, [](Console& c) { waitTwice(c); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(screenRows(f.console.screen())[0], "kept") << "nothing is written or cleared";
}

// message is the text expected on the row below 'before'. cell is compared whole, so both the
// glyph code and the colours count.
struct BoundaryCase {
    const char* name;
    Program program;
    const char* message;  // the fatal error; nullptr: the value is taken
    Cell cell{};          // for a value taken: what row 1, column 1 holds then
};

// Each argument at the edge of its range: the last value taken and the first one refused.
TEST(Console, ArgumentsAtTheirEdges) {
    const BoundaryCase cases[] = {
        {"row 25 column 80",
         [](Console& c) {
             c.setCursorPosition(25, 80);
             c.writeText("Z");
             c.setCursorPosition(1, 1);
             // Copies the code found at row 25, column 80 to row 1, column 1, where the loop below
             // checks it.
             c.writeText(std::string(1, static_cast<char>(c.screen().cell(25, 80).code)));
         },
         nullptr,
         {'Z'}},
        {"row 26", [](Console& c) { c.setCursorPosition(26, 1); },
         "Illegal function call in set cursor position"},
        {"column 0", [](Console& c) { c.setCursorPosition(1, 0); },
         "Illegal function call in set cursor position"},
        {"column 81", [](Console& c) { c.setCursorPosition(1, 81); },
         "Illegal function call in set cursor position"},
        {"foreground 31 on background 15",
         [](Console& c) {
             c.setColour(31, 15);
             c.setCursorPosition(1, 1);
             c.writeText("A");
         },
         nullptr,
         {'A', {31, 15}}},
        {"foreground 32", [](Console& c) { c.setColour(32, 0); },
         "Illegal function call in set colour"},
        {"background 16", [](Console& c) { c.setColour(7, 16); },
         "Illegal function call in set colour"},
        {"code 0",
         [](Console& c) {
             c.setCursorPosition(1, 1);
             c.writeText(c.characterByCode(0));
         },
         nullptr,
         {0}},
        {"code 255",
         [](Console& c) {
             c.setCursorPosition(1, 1);
             c.writeText(c.characterByCode(255));
         },
         nullptr,
         {255}},
        {"code 256", [](Console& c) { c.characterByCode(256); },
         "Illegal function call in character by code"},
        {"code -1", [](Console& c) { c.characterByCode(-1); },
         "Illegal function call in character by code"},
    };
    // 'before' stays on row 5 with no line end. A fatal message therefore starts a new line, lands
    // on row 6 (rows[5]) and leaves the cursor on row 7. A value that is taken leaves row 6 blank.
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleFixture f;
        f.console.setCursorPosition(5, 3);
        f.console.writeText("before");
        const int status = runProgram(f.console, c.program);
        const auto rows = screenRows(f.console.screen());
        EXPECT_EQ(rows[4], "  before");
        if (!c.message) {
            EXPECT_EQ(status, exitStatus::normal);
            EXPECT_EQ(rows[5], "");
            EXPECT_EQ(f.console.screen().cell(1, 1), c.cell);
            continue;
        }
        EXPECT_EQ(status, exitStatus::fatalError);
        EXPECT_EQ(rows[5], c.message);
        EXPECT_EQ(f.console.screen().cursorRow(), 7) << "ends directly without a terminal";
    }
}

// With a keyboard that is a terminal, a fatal error also writes a blank row and 'Hit any key to
// return to system' and then waits for one key. The message still goes on row 6, and the cursor
// ends at row 9, column 1.
TEST(Console, FatalErrorOnATerminalEndsWithTheStopSequence) {
    ConsoleFixture f(KeyScript().type("x"), /*keyboardIsTerminal=*/true);
    f.console.setCursorPosition(5, 3);
    EXPECT_EQ(runProgram(f.console, [](Console& c) { c.setColour(99, 0); }),
              exitStatus::fatalError);
    const auto rows = screenRows(f.console.screen());
    EXPECT_EQ(rows[5], "Illegal function call in set colour");
    EXPECT_EQ(rows[6], "");
    EXPECT_EQ(rows[7], "Hit any key to return to system");
    EXPECT_EQ(f.console.screen().cursorRow(), 9);
    EXPECT_EQ(f.console.screen().cursorColumn(), 1);
    EXPECT_EQ(f.backend.keysRead(), 1u) << "one key ends the stop sequence";
}

// discardTypeahead is made a no-op so that 253, x and y stay queued. Two keys read means 253 was
// passed over, x ended the wait, and y was never read.
TEST(Console, TheStopSequenceWaitsForAKeyPressNotCode253) {
    // Keys typed ahead stay here, so that the key the stop sequence takes can be seen.
    struct KeepsTypeahead : HeadlessBackend {
        using HeadlessBackend::HeadlessBackend;
        void discardTypeahead() override {}
    } backend(KeyScript().type("\xfd"
                               "x"
                               "y"),
              /*keyboardIsTerminal=*/true);
    Console console(backend);
    EXPECT_EQ(runProgram(console, [](Console& c) { c.setColour(99, 0); }), exitStatus::fatalError);
    EXPECT_EQ(backend.keysRead(), 2u);
}

// Each \a byte in written text counts as one bell, and beep() adds another.
TEST(Console, BellCharactersSoundTheBell) {
    ConsoleFixture f;
    f.console.writeText("a\ab\a");
    EXPECT_EQ(f.backend.beeps(), 2);
    f.console.beep();
    EXPECT_EQ(f.backend.beeps(), 3);
}

}  // namespace
}  // namespace screenkit
