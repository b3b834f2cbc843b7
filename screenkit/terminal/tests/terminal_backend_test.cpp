/*
 * Tests the terminal and transcript backends against a fake output and a scripted key source.
 * FakeTerminal keeps every byte sent and the hand-back string, and reports whatever size and
 * events the test puts in it. ScriptedKeys hands out keys in order. At each non-key step it
 * changes that same FakeTerminal's size or continued flag, and it records how many bytes had been
 * sent by then. The tests cut the sent bytes at those recorded offsets and feed each slice to a
 * fresh TestTerminal, to see what a real terminal would show at that moment.
 */
#include "screenkit/terminal/terminal_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "screenkit/console.h"
#include "screenkit/cp437.h"
#include "screenkit/posix/transcript_backend.h"
#include "screenkit/program.h"
#include "screenkit/screen_text.h"
#include "screenkit/terminal/tests/test_terminal.h"

namespace screenkit {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::TestTerminal;

// A terminal that keeps what it is sent and changes its size when the test says so.
class FakeTerminal : public TerminalOutput {
  public:
    // Counting calls as well as bytes lets a test check that one update reached the terminal in a
    // single write.
    void send(std::string_view bytes) override {
        sent += bytes;
        ++writes;
    }
    void setHandBack(std::string_view bytes) override { handBack = bytes; }
    bool working() const override { return !gone; }
    std::optional<TerminalSize> size() const override { return currentSize; }
    // Returns the pending events and leaves an empty set behind, so each resize or continue is
    // reported once.
    TerminalEvents takeEvents() override { return std::exchange(events, {}); }

    std::string sent;
    int writes = 0;
    std::string handBack;
    std::optional<TerminalSize> currentSize;
    TerminalEvents events;
    bool gone = false;
};

// Keys, and changes of the terminal made while the program waits for keys. A change is made
// at the program's next wait; while the backend waits without taking keys, the keys before the
// next change stay where they are.
class ScriptedKeys : public KeySource {
  public:
    // A step with a key is a key press. A step without one is a change: an optional new size plus
    // the continued flag.
    struct Step {
        std::optional<Key> key;
        std::optional<TerminalSize> resize{};
        bool continued = false;
    };

    ScriptedKeys(FakeTerminal& terminal, std::vector<Step> steps)
        : terminal_(terminal), steps_(steps.begin(), steps.end()) {}

    // Only keys are expected here, so a change step at this point fails the test by throwing.
    Key readKey() override {
        const std::optional<Key> key = readKeyUntilWoken();
        if (!key) throw std::runtime_error("a change where only keys were asked for");
        return *key;
    }

    // The sent length is recorded before each key is returned, so a test can slice the output up
    // to the moment that key was taken. An empty script answers EndOfInput every time.
    std::optional<Key> readKeyUntilWoken() override {
        if (steps_.empty()) return Key::named(KeyName::EndOfInput);
        const Step step = steps_.front();
        steps_.pop_front();
        if (step.key) {
            taken.push_back(terminal_.sent.size());
            return step.key;
        }
        change(step);
        return std::nullopt;
    }

    // Removes the first change step and leaves the keys in front of it in place, so keys typed
    // during a wait are still read afterwards. If no change remains, it throws instead of blocking
    // forever.
    void waitForWake() override {
        const auto next =
            std::find_if(steps_.begin(), steps_.end(), [](const Step& step) { return !step.key; });
        if (next == steps_.end()) throw std::runtime_error("a wait that never ends");
        const Step step = *next;
        steps_.erase(next);
        change(step);
    }

    void discardTypeahead() override {}

    std::vector<std::size_t> changes;  // how much was sent when each change came
    std::vector<std::size_t> taken;    // how much was sent when each key was taken

  private:
    // continued is overwritten at every change, so a resize step clears it. resized is only ever
    // set here, and takeEvents is what clears it.
    void change(const Step& step) {
        changes.push_back(terminal_.sent.size());
        if (step.resize) {
            terminal_.currentSize = step.resize;
            terminal_.events.resized = true;
        }
        terminal_.events.continued = step.continued;
    }

    FakeTerminal& terminal_;
    std::deque<Step> steps_;
};

ScriptedKeys::Step key(char c) {
    return {.key = Key::character(static_cast<std::uint8_t>(c))};
}
// Takes columns first and rows second, the reverse of the order of TerminalSize's fields.
ScriptedKeys::Step resize(int columns, int rows) {
    return {.key = std::nullopt, .resize = TerminalSize{.rows = rows, .columns = columns}};
}

// Clears the screen, shows highlighted text and waits for a key. It then reads two lines from row
// 3, greets, and waits once more.
void greet(Console& console) {
    console.clearScreen();
    console.setColour(highlightColours);
    console.writeText("Press a key");
    console.setColour(normalColours);
    console.waitForOneKey();
    console.setCursorPosition(3, 1);
    const std::string name = console.readLine("Name? ");
    const std::string age = console.readLine("Age? ");
    console.writeTextAndEndLine("Hello " + name + ", " + age);
    console.waitForOneKey();
}

// What a fresh test terminal shows after `bytes`.
TestTerminal shownAfter(std::string_view bytes, int rows, int columns) {
    // Any sequence the test terminal cannot interpret fails the test, but the terminal is still
    // returned for further checks.
    TestTerminal terminal(rows, columns);
    terminal.feed(bytes);
    EXPECT_THAT(terminal.errors(), IsEmpty());
    return terminal;
}

// The terminal's top left 80x25 cells hold the rows of the screen, and nothing is anywhere else.
void expectShowsRows(const TestTerminal& terminal, const std::vector<std::string>& rows) {
    // Trailing blanks are trimmed before comparing. On an all-blank row, find_last_not_of gives
    // npos, npos + 1 wraps to 0, and the whole row becomes empty. Rows past the end of `rows` must
    // be blank.
    for (int row = 1; row <= terminal.rows(); ++row) {
        std::string text = terminal.rowText(row);
        text.erase(text.find_last_not_of(' ') + 1);
        const std::string want = row <= static_cast<int>(rows.size()) ? rows[row - 1] : "";
        EXPECT_EQ(text, want) << "row " << row;
    }
}

// A paste of keys that are all refused rings the bell once in 100 ms at most, on the terminal
// and in a transcript that echoes typing.
TEST(TerminalBackend, TheBellRingsAtMostOnceInATenthOfASecond) {
    // The window counts from the last ring allowed, not from the last attempt. Ringing at 0 allows
    // 100. The attempt at 150 is only 50 ms after the ring at 100, so it is refused.
    BellPace pace;
    const BellPace::Clock::time_point start{};
    EXPECT_TRUE(pace.mayRing(start));
    EXPECT_FALSE(pace.mayRing(start + std::chrono::milliseconds(99)));
    EXPECT_TRUE(pace.mayRing(start + std::chrono::milliseconds(100)));
    EXPECT_FALSE(pace.mayRing(start + std::chrono::milliseconds(150)));

    FakeTerminal terminalOutput;
    FakeTerminal transcriptOutput;
    ScriptedKeys keys(terminalOutput, {});
    TerminalBackend terminal(terminalOutput, keys, true, {});
    const PcAppearance appearance;
    TranscriptBackend transcript(transcriptOutput, keys, true, appearance, -1, true);
    for (EndingBackend* backend :
         {static_cast<EndingBackend*>(&terminal), static_cast<EndingBackend*>(&transcript)}) {
        // A thousand calls in a tight loop take far less than 100 ms, so only the first one
        // reaches each output.
        for (int refused = 0; refused < 1000; ++refused) backend->beep();
    }
    EXPECT_EQ(terminalOutput.sent, "\a");
    EXPECT_EQ(transcriptOutput.sent, "\a");
}

TEST(TerminalBackend, EachUpdateIsOneWriteAndTheHandBackFollowsTheCursorShape) {
    FakeTerminal output;
    ScriptedKeys keys(output, {});
    TerminalBackend backend(output, keys, true, {});
    ScreenModel screen;
    // The hand-back is set as soon as the backend is built, before any update, and it already
    // turns autowrap back on.
    EXPECT_THAT(output.handBack, HasSubstr("\x1b[?7h"));

    screen.writeText("Name? ");
    backend.present(screen, Wait::OneKey);
    backend.present(screen, Wait::OneKey);  // nothing changed: nothing sent
    ASSERT_EQ(output.writes, 1);

    screen.setCursorVisible(true);
    backend.present(screen, Wait::OneKey);
    backend.beep();
    // Write one is the first update, write two is the update showing the cursor, and the beep is a
    // write of its own.
    ASSERT_EQ(output.writes, 3);
    EXPECT_TRUE(output.sent.ends_with("\a"));
    EXPECT_THAT(output.handBack, HasSubstr("\x1b[0 q"));  // the user's shape comes back

    // The whole stream, including what end sends, must parse cleanly on a 25x80 terminal. It must
    // leave autowrap on and the text in place, with one bell counted.
    backend.end(screen);
    const TestTerminal terminal = shownAfter(output.sent, 25, 80);
    EXPECT_TRUE(terminal.autowrap());
    EXPECT_EQ(terminal.rowText(1).substr(0, 5), "Name?");
    EXPECT_EQ(terminal.bells(), 1);
}

TEST(TerminalBackend, ResizesAndContinuesRepaintTheWholeScreenAndATooSmallTerminalKeepsTheKeys) {
    FakeTerminal output;
    output.currentSize = TerminalSize{.rows = 25, .columns = 80};
    // Five steps here are changes, which are the four resizes and the continue. changes[0] to
    // changes[4] mark 60x20, 79x40, 100x40, continued and 80x24. taken[0] is 'x', taken[1] 'A' and
    // taken[2] 'n'.
    ScriptedKeys keys(output, {
                                  resize(60, 20),  // while "Press a key" waits
                                  key('x'),        // typed on the small terminal: kept
                                  resize(79, 40),  // still too narrow
                                  resize(100, 40),
                                  key('A'),
                                  {.key = std::nullopt, .continued = true},
                                  key('n'),
                                  key('\r'),
                                  resize(80, 24),
                                  key('7'),
                                  key('\r'),
                                  key('z'),
                              });
    TerminalBackend backend(output, keys, true, {});
    Console console(backend);
    EXPECT_EQ(runProgram(console, greet), exitStatus::normal);
    backend.end(console.screen());
    ASSERT_THAT(keys.changes, ::testing::SizeIs(5));
    const std::string_view sent = output.sent;
    // The bytes sent in the half-open range [from, to).
    auto between = [&](std::size_t from, std::size_t to) { return sent.substr(from, to - from); };

    // The notice, each time the terminal is too small, and no key taken meanwhile.
    const TestTerminal small = shownAfter(between(keys.changes[0], keys.changes[1]), 20, 60);
    expectShowsRows(small, {"Terminal too small:", "60x20, needs 80x24"});
    const TestTerminal narrow = shownAfter(between(keys.changes[1], keys.changes[2]), 40, 79);
    expectShowsRows(narrow, {"Terminal too small:", "79x40, needs 80x24"});
    // Grown: the screen as it was, drawn from scratch, then the kept key answers it.
    EXPECT_GT(keys.taken[0], keys.changes[2]);
    const TestTerminal grown = shownAfter(between(keys.changes[2], keys.taken[0]), 40, 100);
    expectShowsRows(grown, {"Press a key"});
    // The highlight colour is redrawn too; the test terminal stores palette colour 4 as SGR 30 + 4
    // = 34.
    EXPECT_EQ(grown.cell(1, 1).foreground, 34);
    // Continued after a stop: everything again, from scratch.
    const TestTerminal continued = shownAfter(between(keys.changes[3], keys.taken[2]), 40, 100);
    expectShowsRows(continued, {"Press a key", "", "Name? A"});
    EXPECT_TRUE(continued.cursorVisible());
    EXPECT_EQ(continued.cursorColumn(), 8);
    // 80x24 and the end.
    const TestTerminal last = shownAfter(sent.substr(keys.changes[4]), 24, 80);
    expectShowsRows(last, {"Press a key", "", "Name? An", "Age? 7", "Hello An, 7"});
    EXPECT_TRUE(last.attributesReset());
    EXPECT_TRUE(last.cursorVisible());
}

void writeOnRows24And25(Console& console) {
    console.clearScreen();
    console.writeText("top");
    console.setCursorPosition(24, 1);
    console.writeText("row 24");
    console.setCursorPosition(25, 1);
    console.writeText("row 25");
    console.waitForOneKey();
}

TEST(TerminalBackend, ATerminalOf24RowsShowsAllButRow25) {
    // 24 rows is one short of the 25-row screen, 25 is an exact fit, and 30 leaves spare rows.
    for (const int rows : {24, 25, 30}) {
        FakeTerminal output;
        output.currentSize = TerminalSize{.rows = rows, .columns = 80};
        ScriptedKeys keys(output, {key('x')});
        TerminalBackend backend(output, keys, true, {});
        Console console(backend);
        runProgram(console, writeOnRows24And25);
        backend.end(console.screen());
        const TestTerminal terminal = shownAfter(output.sent, rows, 80);
        std::vector<std::string> want(24, "");
        want[0] = "top";
        want[23] = "row 24";
        if (rows > 24) want.push_back("row 25");
        // The shell's prompt goes below the last row shown: on the last row of the terminal,
        // after scrolling it by one.
        if (rows <= 25) want.erase(want.begin());
        SCOPED_TRACE(std::to_string(rows) + " rows");
        expectShowsRows(terminal, want);
        // After erasing, 24 rows puts "row 24" on row 23 with the cursor on row 24. 25 rows puts
        // "row 25" on row 24 with the cursor on row 25. 30 rows leaves all rows in place with the
        // cursor on row 26.
        EXPECT_EQ(terminal.cursorRow(), std::min(rows, 26));
        EXPECT_EQ(terminal.cursorColumn(), 1);
    }
}

TEST(TerminalBackend, ATerminalThatGoesAwayEndsTheProgram) {
    FakeTerminal output;
    output.gone = true;
    ScriptedKeys keys(output, {key('x')});
    TerminalBackend backend(output, keys, true, {});
    Console console(backend);
    // The scripted key is never reached, because the gone terminal ends the program with its own
    // status.
    EXPECT_EQ(runProgram(console, greet), terminalGoneStatus);
}

TEST(TranscriptBackend, EveryKeyWaitAndLineReadWritesTheScreenOnce) {
    FakeTerminal output;
    // 'b' then backspace deletes the 'b', so the name read is "Ann" and the age is "42".
    ScriptedKeys keys(output, {key('x'), key('A'), key('b'), key('\b'), key('n'), key('n'),
                               key('\r'), key('4'), key('2'), key('\r'), key('z')});
    const TerminalAppearance appearance(GlyphSet::Unicode, ColourUse::Palette);
    TranscriptBackend backend(output, keys, false, appearance);
    Console console(backend);
    EXPECT_EQ(runProgram(console, greet), exitStatus::normal);
    backend.end(console.screen());
    const std::string separator(transcriptSeparator);
    // One snapshot, each followed by the separator, at the first key wait, at each of the two line
    // reads, and at the last key wait. "Name?" shows that the prompt's trailing space is trimmed.
    EXPECT_EQ(output.sent, "Press a key\n" + separator +                               //
                               "Press a key\n\nName?\n" + separator +                  //
                               "Press a key\n\nName? Ann\nAge?\n" + separator +        //
                               "Press a key\n\nName? Ann\nAge? 42\nHello Ann, 42\n" +  //
                               separator);
    // Unlike the terminal backend, the transcript leaves the hand-back empty.
    EXPECT_EQ(output.handBack, "");
}

// Writes text converted from UTF-8 to CP437, then reads a line that runs out of keys.
void drawBox(Console& console) {
    console.clearScreen();
    console.setCursorPosition(2, 3);
    console.writeText(cp437OfUtf8("╔══╗ Café"));
    console.setCursorPosition(3, 3);
    console.writeText(cp437OfUtf8("╚══╝"));
    console.setCursorPosition(4, 1);
    console.readLine(cp437OfUtf8("Answer ░ "));
}

TEST(TranscriptBackend, TheGlyphsAreTheAppearancesAndTheEndOfInputIsWrittenToo) {
    const struct {
        GlyphSet glyphs;
        std::string rows;
    } cases[] = {
        {GlyphSet::Unicode,
         "\n  ╔══╗ Café\n  ╚══╝\nAnswer ░ yes\nInput past end of file in read a line\n"},
        {GlyphSet::Ascii,
         "\n  +==+ Cafe\n  +==+\nAnswer # yes\nInput past end of file in read a line\n"},
    };
    for (const auto& c : cases) {
        FakeTerminal output;
        ScriptedKeys keys(output, {key('y'), key('e'), key('s')});
        const TerminalAppearance appearance(c.glyphs, ColourUse::None);
        TranscriptBackend backend(output, keys, false, appearance);
        Console console(backend);
        // The keys end after "yes", so the line read meets EndOfInput and the program ends with
        // fatalError.
        EXPECT_EQ(runProgram(console, drawBox), exitStatus::fatalError);
        backend.end(console.screen());
        // Skips everything up to and including the first separator, so only the final snapshot,
        // which ends with the end-of-input message, is compared.
        const std::size_t first =
            output.sent.find(transcriptSeparator) + transcriptSeparator.size();
        EXPECT_EQ(output.sent.substr(first), c.rows + std::string(transcriptSeparator));
        // With ColourUse::None the transcript carries no escape byte at all.
        EXPECT_EQ(output.sent.find('\x1b'), std::string::npos);
    }
}

}  // namespace
}  // namespace screenkit
