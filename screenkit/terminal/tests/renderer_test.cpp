/*
 * Tests the terminal renderer by feeding what renderUpdate, renderEnd and renderHandBack emit into
 * a TestTerminal emulator and comparing the emulated screen with the ScreenModel. The RendererTest
 * fixture owns one model, one view, the render options and the terminal; present() renders one
 * update, feeds it, and checks that it is wrapped in a synchronized-update frame exactly when it
 * erases the screen or changes more than one row. The view carries what was already sent from one
 * call to the next, so tests present an initial update before the edit whose bytes they inspect.
 * Parameterized suites cover random edits across appearances, byte-exact cheapest updates, and
 * handing the terminal back at exit or on a signal.
 */
#include "screenkit/terminal/renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include "screenkit/cp437.h"
#include "screenkit/terminal/appearance.h"
#include "screenkit/terminal/tests/test_terminal.h"

namespace screenkit {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::TestTerminal;

// The terminal shows every cell, the cursor and its shape as the model has them in the
// appearance; a blank shows only its background.
void expectShows(const TestTerminal& terminal, const ScreenModel& model,
                 CursorShapeControl shapes = CursorShapeControl::Decscusr,
                 const Appearance& appearance = PcAppearance()) {
    // Any sequence the emulator could not handle fails first; the renderer must also have left
    // autowrap off and closed every synchronized update it opened.
    EXPECT_THAT(terminal.errors(), IsEmpty());
    EXPECT_FALSE(terminal.autowrap());
    EXPECT_FALSE(terminal.synchronizing());
    // Reporting stops after five differing cells, so a badly broken screen gives a short failure
    // rather than up to 2000 messages.
    int mismatches = 0;
    for (int row = 1; row <= ScreenModel::rowCount && mismatches < 5; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount && mismatches < 5; ++column) {
            const Cell& cell = model.cell(row, column);
            // The wanted cell is built through the appearance, so one model can be checked against
            // Unicode or ASCII glyphs and palette or no colours.
            const TestTerminal::Cell want = TestTerminal::cellShowing(
                appearance.glyphOf(cell.code), appearance.attributesOf(cell.colour));
            const TestTerminal::Cell& shown = terminal.cell(row, column);
            if (!TestTerminal::looksLike(shown, want)) {
                ++mismatches;
                ADD_FAILURE() << "row " << row << " column " << column << ": code "
                              << int{cell.code} << " in " << int{cell.colour.foreground} << " on "
                              << int{cell.colour.background} << " wants "
                              << TestTerminal::describe(want) << ", shown "
                              << TestTerminal::describe(shown);
            }
        }
    }
    // ASSERT rather than EXPECT: when the cursor is hidden there is nothing more to compare.
    ASSERT_EQ(terminal.cursorVisible(), model.cursorVisible());
    if (!model.cursorVisible()) return;
    EXPECT_EQ(terminal.cursorRow(), model.cursorRow());
    // The model allows column 81, just past the last cell of a row, but the terminal has only 80
    // columns, so that position is expected in column 80.
    EXPECT_EQ(terminal.cursorColumn(), std::min(model.cursorColumn(), 80));
    const bool block = model.cursorShape() == CursorShape::Block;
    if (shapes == CursorShapeControl::Decscusr) {
        // DECSCUSR style 2 is a steady block and 4 a steady underline.
        EXPECT_EQ(terminal.cursorStyle(), block ? 2 : 4);
    } else {
        // The Linux console path records its own cursor value; a block is expected as 4 and an
        // underline as 2.
        EXPECT_EQ(terminal.consoleCursor(), block ? 4 : 2);
    }
}

// Equal only when glyph, both colours, blink, bold and reverse all match.
bool sameCell(const TestTerminal::Cell& a, const TestTerminal::Cell& b) {
    return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background &&
           a.blink == b.blink && a.bold == b.bold && a.reverse == b.reverse;
}

// Counts rows with at least one differing cell; the break leaves a row at its first difference so
// it is counted once. Only before's size is read, so both terminals must have the same size.
int changedRows(const TestTerminal& before, const TestTerminal& after) {
    int rows = 0;
    for (int row = 1; row <= before.rows(); ++row) {
        for (int column = 1; column <= before.columns(); ++column) {
            if (!sameCell(before.cell(row, column), after.cell(row, column))) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// DEC private mode 2026 set and reset, the synchronized-update sequences that let the terminal
// show a frame's changes at once.
constexpr std::string_view frameBegin = "\x1b[?2026h";
constexpr std::string_view frameEnd = "\x1b[?2026l";

// True only when the update starts with the opening sequence and ends with the closing one; either
// sequence anywhere else does not count.
bool isFramed(std::string_view bytes) {
    return bytes.starts_with(frameBegin) && bytes.ends_with(frameEnd);
}

class RendererTest : public ::testing::Test {
  protected:
    // One update, shown on the test terminal and checked for its frame: an update that could
    // show a half-drawn screen (it changes several rows, or erases the screen) has one, a change
    // within one row goes without.
    std::string present() {
        // The terminal is copied before feeding so changedRows can compare the screens before and
        // after this one update.
        const std::string bytes = renderUpdate(view, model, options);
        const TestTerminal before = terminal;
        terminal.feed(bytes);
        // An update that touches no cell, such as a cursor-only change, counts zero rows and so
        // must go unframed.
        const bool wholeScreen =
            bytes.find("\x1b[2J") != std::string::npos || changedRows(before, terminal) > 1;
        EXPECT_EQ(isFramed(bytes), wholeScreen) << ::testing::PrintToString(bytes);
        return bytes;
    }

    // The update without its synchronized-update frame.
    std::string presentBody() {
        std::string bytes = present();
        if (!isFramed(bytes)) return bytes;
        // Strips exactly the two sequences isFramed matched at either end.
        return bytes.substr(frameBegin.size(), bytes.size() - frameBegin.size() - frameEnd.size());
    }

    // From here on the terminal erases in its own colours, not in the background in force.
    void useTerminalErasingInOwnColours() {
        // Both halves must change together: the option tells the renderer how the terminal erases,
        // and the replacement terminal erases that way. The new terminal starts empty, so this
        // must come before anything is fed to it.
        options.erasesInBackground = false;
        terminal = TestTerminal(25, 80, TestTerminal::Erasing::InOwnColours);
    }

    ScreenModel model;
    TerminalView view;
    // Line feeds start out moving the cursor down, which allows CR LF between rows; some cases and
    // the random edits switch it off.
    RenderOptions options{.lineFeedMovesDown = true};
    TestTerminal terminal;
};

// Whether the terminal erases in the background in force.
class OnEitherTerminal : public RendererTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Parameter true keeps the default terminal, which erases in the background in force; false
    // switches both the option and the terminal.
    void SetUp() override {
        if (!GetParam()) useTerminalErasingInOwnColours();
    }
};

INSTANTIATE_TEST_SUITE_P(Renderer, OnEitherTerminal, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "erasing_in_background" : "erasing_in_own_colours");
});

// The appearances a terminal can be given, each with the cursor shapes of a terminal family.
struct AppearanceCase {
    const char* name;
    GlyphSet glyphs;
    ColourUse colours;
    CursorShapeControl shapes;
    // False marks a terminal that erases in its own colours, set up through
    // useTerminalErasingInOwnColours.
    bool erasesInBackground = true;
    friend void PrintTo(const AppearanceCase& c, std::ostream* out) { *out << c.name; }
};

const AppearanceCase appearanceCases[] = {
    {"colours", GlyphSet::Unicode, ColourUse::Palette, CursorShapeControl::Decscusr},
    {"no_colour", GlyphSet::Unicode, ColourUse::None, CursorShapeControl::Decscusr},
    {"ascii", GlyphSet::Ascii, ColourUse::Palette, CursorShapeControl::Decscusr},
    {"ascii_no_colour", GlyphSet::Ascii, ColourUse::None, CursorShapeControl::Decscusr},
    {"linux_console", GlyphSet::Unicode, ColourUse::Palette, CursorShapeControl::LinuxConsole},
    {"erasing_in_own_colours", GlyphSet::Unicode, ColourUse::Palette, CursorShapeControl::Decscusr,
     false},
    {"no_colour_erasing_in_own_colours", GlyphSet::Unicode, ColourUse::None,
     CursorShapeControl::Decscusr, false},
};

class RandomEdits : public RendererTest, public ::testing::WithParamInterface<AppearanceCase> {};

TEST_P(RandomEdits, ShowExactlyTheModel) {
    const TerminalAppearance appearance(GetParam().glyphs, GetParam().colours);
    options.appearance = &appearance;
    options.cursorShapes = GetParam().shapes;
    if (!GetParam().erasesInBackground) useTerminalErasingInOwnColours();
    // A fixed seed makes every run draw the same 400 updates, so a failure can be replayed by its
    // update number.
    std::mt19937 random(20240611);
    // Both bounds are inclusive.
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Length 0 to longest; about one character in four comes from the high codes 128 to 255, the
    // rest from printable ASCII 32 to 126. A longest of 90 lets one text run past an 80-column
    // row.
    auto randomText = [&](int longest) {
        std::string text(pick(0, longest), ' ');
        for (char& c : text)
            c = static_cast<char>(pick(0, 3) == 0 ? pick(128, 255) : pick(32, 126));
        return text;
    };
    constexpr std::array<ColourPair, 3> usualColours = {normalColours, inverseColours,
                                                        highlightColours};
    // Text the shell left on the terminal, which the first update has to remove.
    terminal.feed("leftovers of the shell\r\n$ ");

    for (int update = 0; update < 400; ++update) {
        // One to six random edits are folded into each update, so one update can mix moves,
        // recolourings and writes.
        for (int edits = pick(1, 6); edits > 0; --edits) {
            // Twelve outcomes; cases 2 and 3 both write text, so text comes up twice as often as
            // any other edit.
            switch (pick(0, 11)) {
                case 0:
                    // Column 81 reaches the position just past the last column.
                    model.setCursor(pick(1, 25), pick(1, 81));
                    break;
                case 1:
                    // One time in three a random pair, whose foregrounds up to 31 include the
                    // blinking ones the cheapest cases {17, 0} and {23, 0} show; otherwise one of
                    // the three usual pairs.
                    if (pick(0, 2) == 0) {
                        model.setColour({static_cast<std::uint8_t>(pick(0, 31)),
                                         static_cast<std::uint8_t>(pick(0, 15))});
                    } else {
                        model.setColour(usualColours[pick(0, 2)]);
                    }
                    break;
                case 2:
                case 3:
                    model.writeText(randomText(90));
                    break;
                case 4:
                    model.setCell(pick(1, 25), pick(1, 80),
                                  static_cast<std::uint8_t>(pick(0, 255)));
                    break;
                case 5:
                    model.moveToColumn(pick(1, 80));
                    break;
                case 6:
                    model.lineEnd();
                    break;
                case 7:
                    // Clears on only one pick in four of this case, so screens mostly keep filling
                    // up.
                    if (pick(0, 3) == 0) model.clear();
                    break;
                case 8:
                    model.setCursorVisible(pick(0, 1) == 1);
                    break;
                case 9:
                    model.setCursorShape(pick(0, 1) == 1 ? CursorShape::Block
                                                         : CursorShape::Underline);
                    break;
                case 10:
                    // Flipping this between updates makes the renderer choose between CR LF and
                    // cursor positioning on later rows.
                    options.lineFeedMovesDown = pick(0, 1) == 1;
                    break;
                case 11: {  // the same characters in another foreground
                    const int row = pick(1, 25);
                    const int first = pick(1, 80);
                    // The run is cut at column 80: first 75 with an offset of 30 gives last 80,
                    // not 105.
                    const int last = std::min(80, first + pick(0, 30));
                    // The pair keeps the first cell's background and each cell is rewritten with
                    // its own code, so the characters stay and at least the first cell changes
                    // only its foreground.
                    model.setColour({static_cast<std::uint8_t>(pick(0, 31)),
                                     model.cell(row, first).colour.background});
                    for (int column = first; column <= last; ++column) {
                        model.setCell(row, column, model.cell(row, column).code);
                    }
                    break;
                }
            }
        }
        present();
        // Naming the update lets a failure be traced back through the fixed seed.
        SCOPED_TRACE("update " + std::to_string(update));
        expectShows(terminal, model, options.cursorShapes, appearance);
        // Rendering again with no edit must send nothing: the view has to hold exactly what the
        // previous update put on the terminal.
        ASSERT_EQ(renderUpdate(view, model, options), "") << "a second update with no change";
        // Stops at the first failing update; later ones would only repeat the damage.
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, RandomEdits, ::testing::ValuesIn(appearanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OnEitherTerminal, EdgesOfTheGridAndEveryColourAndGlyph) {
    // Every code in every colour pair, with glyphs in column 80 and all over row 25.
    int n = 0;
    for (int row = 1; row <= 25; ++row) {
        // n runs 0 to 1999. The pair (n % 32, n / 32 % 16) repeats every 512 cells, so all 32 by
        // 16 pairs appear, and as 7 shares no factor with 256, every 256 consecutive cells hold
        // all 256 codes. The last cell, n = 1999, gets foreground 15, background 62 % 16 = 14 and
        // code 13993 % 256 = 169.
        for (int column = 1; column <= 80; ++column, ++n) {
            model.setColour(
                {static_cast<std::uint8_t>(n % 32), static_cast<std::uint8_t>(n / 32 % 16)});
            model.setCell(row, column, static_cast<std::uint8_t>((n * 7) % 256));
        }
    }
    // Column 81 past the end of row 25, which expectShows looks for in column 80.
    model.setCursor(25, 81);
    model.setCursorVisible(true);
    present();
    expectShows(terminal, model);

    // The second update touches only the two column-80 corners and the cursor shape.
    model.setColour(normalColours);
    model.setCell(25, 80, 'Z');
    model.setCell(1, 80, 'A');
    model.setCursorShape(CursorShape::Block);
    present();
    expectShows(terminal, model);
}

struct CheapestCase {
    const char* name;
    std::function<void(ScreenModel&)> setup;  // shown before the edit
    std::function<void(ScreenModel&)> edit;
    std::string expected;  // the update without its synchronized-update frame
    // Copied into options.lineFeedMovesDown before anything is presented.
    bool lineFeed = true;
    // False runs the case on a terminal that erases in its own colours.
    bool erasesInBackground = true;
    friend void PrintTo(const CheapestCase& c, std::ostream* out) { *out << c.name; }
};

// Positions the cursor first, so the text lands at the given row and column, not after the
// previous write.
void writeAt(ScreenModel& model, int row, int column, std::string_view text) {
    model.setCursor(row, column);
    model.writeText(text);
}

const CheapestCase cheapestCases[] = {
    {"one cell by cursor position", nullptr, [](ScreenModel& m) { writeAt(m, 5, 10, "X"); },
     "\x1b[5;10HX"},
    {"column 80 of row 25", nullptr, [](ScreenModel& m) { writeAt(m, 25, 80, "Z"); },
     "\x1b[25;80HZ"},
    {"next row by CR LF", nullptr,
     [](ScreenModel& m) {
         // Row 4 is written right after row 3, so CR LF reaches row 4 column 1 in two bytes, fewer
         // than a cursor position.
         writeAt(m, 3, 1, "AB");
         writeAt(m, 4, 1, "CD");
     },
     "\x1b[3HAB\r\nCD"},
    {"next row without LF where LF may become CR LF", nullptr,
     [](ScreenModel& m) {
         // The same edit with lineFeed false: where a line feed may also return the carriage, row
         // 4 is reached by a cursor position.
         writeAt(m, 3, 1, "AB");
         writeAt(m, 4, 1, "CD");
     },
     "\x1b[3HAB\x1b[4HCD", false},
    {"short unchanged gap written over", nullptr,
     [](ScreenModel& m) {
         // Column 2 is a blank in the colours in force, so writing it costs one byte, less than
         // any cursor move.
         writeAt(m, 2, 1, "A");
         writeAt(m, 2, 3, "B");
     },
     "\x1b[2HA B"},
    {"long gap jumped", nullptr,
     [](ScreenModel& m) {
         // Columns 2 to 19 are unchanged; a cursor forward of 18 from column 2 reaches column 20.
         writeAt(m, 2, 1, "A");
         writeAt(m, 2, 20, "B");
     },
     "\x1b[2HA\x1b[18CB"},
    {"gap in other colours jumped", [](ScreenModel& m) { writeAt(m, 2, 2, "b"); },
     [](ScreenModel& m) {
         // Column 2 holds "b" from setup in normal colours, so writing over it would need colour
         // changes; one cursor-forward step skips it. The update opens with a bare CR because the
         // cursor already stands on row 2.
         m.setColour(highlightColours);
         writeAt(m, 2, 1, "A");
         writeAt(m, 2, 3, "C");
     },
     "\r\x1b[34mA\x1b[CC"},
    {"foreground only", nullptr,
     [](ScreenModel& m) {
         // highlightColours differs from the normal pair only in foreground, so a single 34 is
         // sent.
         m.setColour(highlightColours);
         writeAt(m, 1, 1, "A");
     },
     "\x1b[H\x1b[34mA"},
    {"blinking", nullptr,
     [](ScreenModel& m) {
         // Foreground 17 shows as blue 34 plus blink 5; in "blinking only", 23 adds blink alone to
         // the normal foreground.
         m.setColour({17, 0});
         writeAt(m, 1, 1, "A");
     },
     "\x1b[H\x1b[34;5mA"},
    {"recoloured in place", [](ScreenModel& m) { writeAt(m, 2, 1, "Hello"); },
     [](ScreenModel& m) {
         // Same characters in a new foreground: one colour change and a rewrite of the five cells.
         m.setColour(highlightColours);
         writeAt(m, 2, 1, "Hello");
     },
     "\r\x1b[34mHello"},
    {"blinking only", [](ScreenModel& m) { writeAt(m, 2, 1, "Hi"); },
     [](ScreenModel& m) {
         m.setColour({23, 0});
         writeAt(m, 2, 1, "Hi");
     },
     "\r\x1b[5mHi"},
    {"bright foreground", nullptr,
     [](ScreenModel& m) {
         // Foreground 15 is sent as the bright code 97, not as bold with 37.
         m.setColour({15, 0});
         writeAt(m, 1, 1, "A");
     },
     "\x1b[H\x1b[97mA"},
    {"bright background shows as dark", nullptr,
     [](ScreenModel& m) {
         // Background 9 is sent as the dark 44, the code background 1 gets in "erased in a new
         // background".
         m.setColour({7, 9});
         writeAt(m, 1, 1, "A");
     },
     "\x1b[H\x1b[44mA"},
    {"inverse label in one change", nullptr,
     [](ScreenModel& m) {
         // Both colours change and go out in one SGR sequence, 30;47.
         m.setColour(inverseColours);
         writeAt(m, 1, 10, " I ");
     },
     "\x1b[1;10H\x1b[30;47m I "},
    {"normal colours back",
     [](ScreenModel& m) {
         // {20, 1} is a blinking pair on background 1; going back to normal takes a full reset (0)
         // plus both colours, and the reset also drops the blink.
         m.setColour({20, 1});
         writeAt(m, 1, 1, "A");
     },
     [](ScreenModel& m) {
         m.setColour(normalColours);
         writeAt(m, 1, 1, "B");
     },
     "\r\x1b[0;37;40mB"},
    {"rest of the row erased", [](ScreenModel& m) { writeAt(m, 3, 1, "Hello world"); },
     [](ScreenModel& m) { writeAt(m, 3, 1, std::string(11, ' ')); }, "\r\x1b[K"},
    {"one blank written, not erased", [](ScreenModel& m) { writeAt(m, 3, 1, "AB"); },
     [](ScreenModel& m) { writeAt(m, 3, 2, " "); }, "\x1b[D "},
    {"erased in a new background", [](ScreenModel& m) { writeAt(m, 5, 1, "Hello"); },
     [](ScreenModel& m) {
         // A blank row in background 1 becomes the background change 44 and one erase to end of
         // line, as this terminal erases in the background in force.
         m.setColour({7, 1});
         writeAt(m, 5, 1, std::string(80, ' '));
     },
     "\r\x1b[44m\x1b[K"},
    {"blank end of the screen erased in one go",
     [](ScreenModel& m) {
         // Rows 3 to 9; the edit keeps row 3 and blanks rows 4 to 9, so one position and one erase
         // below reach them all.
         for (int row = 3; row <= 9; ++row) writeAt(m, row, 1, "Row " + std::to_string(row));
     },
     [](ScreenModel& m) {
         m.clear();
         writeAt(m, 3, 1, "Row 3");
     },
     "\x1b[4H\x1b[J"},
    {"whole screen erased",
     [](ScreenModel& m) {
         // 24 rows change, so erasing the whole screen is cheapest; present checks this update is
         // framed.
         for (int row = 1; row <= 24; ++row) writeAt(m, row, 1, std::string(60, 'x'));
     },
     [](ScreenModel& m) { m.clear(); }, "\x1b[2J"},
    {"cursor shown after a prompt", nullptr,
     [](ScreenModel& m) {
         // After the text, the shape is set to underline (4) before the cursor is shown.
         writeAt(m, 7, 1, "Name? ");
         m.setCursorVisible(true);
     },
     "\x1b[7HName? \x1b[4 q\x1b[?25h"},
    {"cursor hidden first", [](ScreenModel& m) { m.setCursorVisible(true); },
     [](ScreenModel& m) {
         // The hide comes before the text, and a bare line feed is enough to reach row 2 column 1
         // from where the cursor stood.
         m.setCursorVisible(false);
         writeAt(m, 2, 1, "A");
     },
     "\x1b[?25l\nA"},
    {"cursor follows the typing",
     [](ScreenModel& m) {
         // The letters land where the visible cursor already is, so neither they nor the cursor
         // need any positioning.
         writeAt(m, 7, 1, "Name? ");
         m.setCursorVisible(true);
     },
     [](ScreenModel& m) { m.writeText("ab"); }, "ab"},
    {"insert mode shown as a block", [](ScreenModel& m) { m.setCursorVisible(true); },
     [](ScreenModel& m) { m.setCursorShape(CursorShape::Block); }, "\x1b[2 q"},
    {"nothing changed, nothing sent", nullptr, [](ScreenModel& m) { writeAt(m, 1, 1, "   "); }, ""},
    {"blanks written where an erase would leave the own background",
     [](ScreenModel& m) { writeAt(m, 3, 1, "Hello world"); },
     [](ScreenModel& m) { writeAt(m, 3, 1, std::string(11, ' ')); }, "\r           ", true, false},
    {"row in a new background written blank by blank",
     [](ScreenModel& m) { writeAt(m, 5, 1, "Hi"); },
     [](ScreenModel& m) {
         // Without an erase that keeps the new background, the row is written as 80 blanks; with
         // autowrap off the 80th does not wrap.
         m.setColour({7, 1});
         writeAt(m, 5, 1, std::string(80, ' '));
     },
     "\r\x1b[44m" + std::string(80, ' '), true, false},
    {"blank end of the screen written where an erase would leave the own background",
     [](ScreenModel& m) {
         // Rows 4 and 5 each lose five characters; as an erase would leave the terminal's own
         // background, each gets five blanks, joined by CR LF.
         for (int row = 3; row <= 5; ++row) writeAt(m, row, 1, "Row " + std::to_string(row));
     },
     [](ScreenModel& m) {
         m.clear();
         writeAt(m, 3, 1, "Row 3");
     },
     "\x1b[4H     \r\n     ", true, false},
};

class CheapestUpdate : public RendererTest, public ::testing::WithParamInterface<CheapestCase> {};

TEST_P(CheapestUpdate, SendsTheShortestBytes) {
    const CheapestCase& c = GetParam();
    options.lineFeedMovesDown = c.lineFeed;
    if (!c.erasesInBackground) useTerminalErasingInOwnColours();
    // The first update of a new view erases the screen; presenting it before setup keeps those
    // bytes out of the comparison.
    present();
    if (c.setup) {
        c.setup(model);
        present();
    }
    c.edit(model);
    // Compared without the frame, since present already checked whether the update should be
    // framed.
    EXPECT_EQ(presentBody(), c.expected);
    expectShows(terminal, model);
}

INSTANTIATE_TEST_SUITE_P(Renderer, CheapestUpdate, ::testing::ValuesIn(cheapestCases),
                         [](const auto& info) {
                             // Case names hold spaces and punctuation, but GoogleTest parameter
                             // names may only have letters, digits and underscores.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST_P(OnEitherTerminal, FirstUpdateErasesWhateverWasThere) {
    // 2000 '#' fill the 25 by 80 grid in reverse video, as if another program had left it.
    terminal.feed("\x1b[7m" + std::string(2000, '#'));  // left in reverse video
    model.setColour(highlightColours);
    writeAt(model, 12, 30, "only this");
    const std::string bytes = present();
    // The first update turns autowrap off and erases the whole screen, whatever attributes were
    // left in force.
    EXPECT_THAT(bytes, HasSubstr("\x1b[?7l"));
    EXPECT_THAT(bytes, HasSubstr("\x1b[2J"));
    expectShows(terminal, model);
}

struct EndCase {
    const char* name;
    CursorShapeControl shapes;
    // True makes the test show a block cursor before the end, so a shape has to be given back.
    bool cursorWasShown;
    std::string shapeBack;  // what gives the user's cursor shape back, if it was changed
    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

const EndCase endCases[] = {
    {"xterm_shape_changed", CursorShapeControl::Decscusr, true, "\x1b[0 q"},
    {"xterm_shape_untouched", CursorShapeControl::Decscusr, false, ""},
    {"console_shape_changed", CursorShapeControl::LinuxConsole, true, "\x1b[?0c"},
    {"console_shape_untouched", CursorShapeControl::LinuxConsole, false, ""},
};

class EndOfProgram : public RendererTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfProgram, HandsTheTerminalBackWithTheLastScreenStanding) {
    const EndCase& c = GetParam();
    options.cursorShapes = c.shapes;
    writeAt(model, 3, 5, "Number ?     >>");
    if (c.cursorWasShown) {
        model.setCursorVisible(true);
        model.setCursorShape(CursorShape::Block);
        present();
        expectShows(terminal, model, c.shapes);
        // Hidden again, so the end has to show the cursor itself.
        model.setCursorVisible(false);
    }
    model.setColour(highlightColours);
    writeAt(model, 4, 77, "Hello");  // does not fit: starts row 5
    // Moves the model cursor to the start of the next row.
    model.lineEnd();
    present();

    // Unlike renderHandBack, renderEnd also gets the model.
    const std::string bytes = renderEnd(view, model, options);
    terminal.feed(bytes);
    EXPECT_THAT(terminal.errors(), IsEmpty());
    EXPECT_EQ(terminal.rowText(5).substr(0, 5), "Hello");
    // Still in the highlight foreground 34: the end leaves the last screen standing as drawn.
    EXPECT_EQ(terminal.cell(5, 1).foreground, 34);
    EXPECT_TRUE(terminal.autowrap());
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_TRUE(terminal.attributesReset());
    EXPECT_FALSE(terminal.synchronizing());
    // The cursor ends at row 6 column 1, the row after "Hello", where the default background 49 is
    // in force for the shell.
    EXPECT_EQ(terminal.cursorRow(), 6);
    EXPECT_EQ(terminal.cursorColumn(), 1);
    EXPECT_EQ(terminal.cell(6, 1).background, 49);
    if (c.shapeBack.empty()) {
        // When no shape was changed, neither shape-restoring sequence is sent.
        EXPECT_THAT(bytes, Not(HasSubstr("\x1b[0 q")));
        EXPECT_THAT(bytes, Not(HasSubstr("\x1b[?0c")));
    } else {
        EXPECT_THAT(bytes, HasSubstr(c.shapeBack));
    }
    // Either way, the emulator's cursor style and console cursor are back at 0.
    EXPECT_EQ(terminal.cursorStyle(), 0);
    EXPECT_EQ(terminal.consoleCursor(), 0);
}

INSTANTIATE_TEST_SUITE_P(Renderer, EndOfProgram, ::testing::ValuesIn(endCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HandBackCase {
    const char* name;
    std::function<void(ScreenModel&)> screen;
    int promptRow;            // where the shell's prompt starts
    std::string lastRowText;  // how the row above the prompt begins, after any scrolling
    friend void PrintTo(const HandBackCase& c, std::ostream* out) { *out << c.name; }
};

const HandBackCase handBackCases[] = {
    {"below_the_last_row_that_shows_anything",
     [](ScreenModel& m) {
         writeAt(m, 3, 1, "Top");
         m.setColour(inverseColours);
         writeAt(m, 20, 10, "   ");  // blanks, but not those of a cleared screen
         m.setColour(normalColours);
         // The cursor is hidden, so its row 10 does not move the prompt; the last row showing
         // anything is 20, giving 21.
         m.setCursor(10, 1);
     },
     21, "         "},
    {"below_the_row_of_a_visible_cursor",
     [](ScreenModel& m) {
         // Row 17 holds the text and the visible cursor, giving prompt row 18.
         writeAt(m, 17, 1, "Number ?     >>");
         writeAt(m, 12, 1, "Above");
         m.setCursor(17, 16);
         m.setCursorVisible(true);
     },
     18, "Number ?     >>"},
    {"on_the_row_of_a_visible_cursor_in_column_1",
     [](ScreenModel& m) {
         writeAt(m, 2, 1, "Choice? q");
         // A visible cursor in column 1 of row 3 lets the prompt start on that row itself.
         m.setCursor(3, 1);
         m.setCursorVisible(true);
     },
     3, "Choice? q"},
    {"row_1_after_a_cleared_screen", [](ScreenModel& m) { m.clear(); }, 1, ""},
    {"below_row_25_by_scrolling", [](ScreenModel& m) { writeAt(m, 25, 1, "Last"); }, 25, "Last"},
};

class HandBack : public RendererTest,
                 public ::testing::WithParamInterface<std::tuple<HandBackCase, bool>> {};

// At the end, and from a signal after any update: the screen stands, and the rows from the
// prompt's on are the terminal's own, whatever it erases in.
TEST_P(HandBack, ThePromptFollowsBelowTheScreenInTheTerminalsOwnColours) {
    // The bool is true for a terminal erasing in the background in force.
    const auto& [c, erasesInBackground] = GetParam();
    if (!erasesInBackground) useTerminalErasingInOwnColours();
    model.setColour(highlightColours);
    writeAt(model, 1, 1, "Screen");
    model.setColour(normalColours);
    // The first present erases and draws "Screen"; the case's screen then comes as a later update.
    present();
    c.screen(model);
    present();
    // A copy after the same updates is handed back by renderHandBack, which sees only the view and
    // options, not the model.
    TestTerminal bySignal = terminal;
    bySignal.feed(renderHandBack(view, options));
    terminal.feed(renderEnd(view, model, options));

    // Both ways of ending must leave the terminal the same.
    for (const TestTerminal* t : {&terminal, &bySignal}) {
        EXPECT_THAT(t->errors(), IsEmpty());
        EXPECT_EQ(t->cursorRow(), c.promptRow);
        EXPECT_EQ(t->cursorColumn(), 1);
        EXPECT_TRUE(t->attributesReset());
        EXPECT_TRUE(t->cursorVisible());
        EXPECT_TRUE(t->autowrap());
        for (int row = c.promptRow; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                // Background 49 is the terminal default: every cell from the prompt row down must
                // be a blank in the terminal's own colours.
                ASSERT_EQ(t->cell(row, column).background, 49) << row << "," << column;
                ASSERT_EQ(t->cell(row, column).glyph, U' ') << row << "," << column;
            }
        }
        if (c.promptRow > 1) {
            EXPECT_EQ(t->rowText(c.promptRow - 1).substr(0, c.lastRowText.size()), c.lastRowText);
            // The row above keeps the normal background 40 through column 80.
            EXPECT_EQ(t->cell(c.promptRow - 1, 80).background, 40);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, HandBack,
                         ::testing::Combine(::testing::ValuesIn(handBackCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "" : "_erasing_in_own_colours");
                         });

TEST_F(RendererTest, WithoutColoursTheOwnBackgroundIsStillErasedInOneGo) {
    // With no colours, the row is expected to be erased to end of line even here, while the
    // palette case in cheapestCases writes eleven blanks.
    const TerminalAppearance noColours(GlyphSet::Unicode, ColourUse::None);
    options.appearance = &noColours;
    useTerminalErasingInOwnColours();
    writeAt(model, 3, 1, "Hello world");
    present();
    writeAt(model, 3, 1, std::string(11, ' '));
    EXPECT_EQ(present(), "\r\x1b[K");
    EXPECT_EQ(terminal.rowText(3), std::string(80, ' '));
}

// The view keeps the rows as it made them for the terminal: drawn in another appearance, every
// row is made again in it, the rows the model left as well as the one it changed.
TEST_F(RendererTest, AnotherAppearanceRemakesEveryRow) {
    const TerminalAppearance unicode(GlyphSet::Unicode, ColourUse::Palette);
    const TerminalAppearance ascii(GlyphSet::Ascii, ColourUse::None);
    const std::string frame = "\xc9\xcd\xcd\xbb";  // a box's top: corners and double rules
    // Foreground 14 on background 1, so the palette appearance sets colours that the ASCII one
    // leaves out.
    model.setColour({14, 1});
    writeAt(model, 2, 1, frame);
    writeAt(model, 3, 1, frame);
    options.appearance = &unicode;
    present();
    expectShows(terminal, model, options.cursorShapes, unicode);

    // Only row 3 changes in the model, yet row 2 must be redrawn in ASCII too, which the view can
    // only do by remaking every row.
    options.appearance = &ascii;
    writeAt(model, 3, 5, "!");
    present();
    expectShows(terminal, model, options.cursorShapes, ascii);
    // In ASCII the box's corners show as '+' and its double rules as '='.
    EXPECT_EQ(terminal.rowText(2).substr(0, 4), "+==+");
    EXPECT_EQ(terminal.rowText(3).substr(0, 5), "+==+!");
}

// A typed letter changes one cell and moves the cursor by one, a Backspace blanks one cell and
// moves it back: the update compares and paints a row's cells at most, however much the other
// rows hold, and leaves every row it did not look at as it was.
TEST_F(RendererTest, AKeyOnOneRowCostsTheSameWhateverTheOtherRowsHold) {
    const struct {
        const char* name;
        std::uint8_t code;
    } keys[] = {
        {"a letter", 'y'},
        {"a backspace", static_cast<std::uint8_t>(ControlCode::Backspace)},
    };
    for (const auto& key : keys) {
        std::vector<std::size_t> counts;
        for (const bool full : {false, true}) {
            // Model, view and terminal start fresh each pass, so the two passes differ only in
            // what the other rows hold.
            model = ScreenModel();
            view = TerminalView();
            terminal = TestTerminal();
            // When full, every row gets letters in colours that vary by row; row 20 is blanked
            // below either way.
            for (int row = 1; full && row <= ScreenModel::rowCount; ++row) {
                model.setColour(
                    {static_cast<std::uint8_t>(row % 16), static_cast<std::uint8_t>(row % 8)});
                for (int column = 1; column <= ScreenModel::columnCount; ++column) {
                    model.setCell(row, column,
                                  static_cast<std::uint8_t>('A' + (row + column) % 26));
                }
            }
            model.setColour(normalColours);
            model.setCursorVisible(true);
            writeAt(model, 20, 1, std::string(80, ' '));
            model.setCursor(20, 1);
            model.writeCharacters("Which one? 12");
            present();
            // The letter or backspace is the only change after the prompt, touching row 20 and the
            // cursor.
            model.writeCharacter(key.code);
            // Collects how many cells the update compared and painted.
            RenderWork work;
            const std::string bytes = renderUpdate(view, model, options, &work);
            terminal.feed(bytes);
            EXPECT_FALSE(isFramed(bytes)) << key.name;
            expectShows(terminal, model);
            const std::size_t count = work.cellsCompared + work.cellsPainted;
            // At most two passes over one row's 80 cells, however full the screen.
            EXPECT_LE(count, 2u * ScreenModel::columnCount) << key.name;
            counts.push_back(count);
        }
        // Equal counts show the work does not grow with what the untouched rows hold.
        EXPECT_EQ(counts[0], counts[1]) << key.name << ": blank rows against full ones";
    }
}

TEST_F(RendererTest, LinuxConsoleNeverGetsTheShapeSequenceItWouldPrint) {
    options.cursorShapes = CursorShapeControl::LinuxConsole;
    for (const CursorShape shape :
         {CursorShape::Underline, CursorShape::Block, CursorShape::Underline}) {
        model.setCursorVisible(true);
        model.setCursorShape(shape);
        // " q" ends the DECSCUSR sequence, which the Linux console would print, so it must never
        // be sent there.
        EXPECT_THAT(present(), Not(HasSubstr(" q")));
        expectShows(terminal, model, options.cursorShapes);
    }
}

}  // namespace
}  // namespace screenkit
