/*
 * Drives chapter II with scripted keys and checks the screens recorded as each key is read. It
 * covers the title card's text and inverse cells, and the menu's refusal of anything but an exact
 * choice, with one beep and a retry box. It also covers quitting with q or Q. QuizSheetRun runs
 * the program over a KeyScript: type adds keys, and line adds text followed by Enter, so each
 * character and the Enter take one entry in screensAtKeys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quizsheet/tests/quiz_test_support.h"

namespace quizsheet {
namespace {

using screenkit::KeyScript;
using screenkit::screenRows;
using screenkit::testing::rowsOfFigure;
using testing::quizMenuRows;
using testing::QuizSheetRun;

// Each chapter card sits three columns left of the one above it. That is why the inverse spans
// below start at 24, 21, 18, 15 and 12, each 37 columns wide.
constexpr std::string_view titleCardFigure = R"(
                     ┌──ZR───────────────────────────────────┐
                     │             Chapter I                 │
                  ┌──┴────────────────────────────────────┬══╡
                  │             Chapter V                 │  │
               ┌──┴────────────────────────────────────┬══╡  │
               │             Chapter IV                │  │  │
            ┌──┴────────────────────────────────────┬══╡  │  │
            │             Chapter III               │  │  │  │
         ┌──┴────────────────────────────────────┬══╡  │  │  │
         │             Chapter II                │  │  │  │  │
         ╞═══════════════════════════════════════╡  │  │  ├──┘
         │                                       │  │  │  │
         │                                       │  │  ├──┘
         │                                       │  │  │
         │              QUIZ MENU                │  ├──┘
         │                                       │  │
         │                                       ├──┘
         │                                       │
         └───────────────────────────────────────┘

╔════════════════════════════════════════════════════════════════════╗
║     P R E S S   A N Y   K E Y   TO   S T A R T   P R O G R A M     ║
╚════════════════════════════════════════════════════════════════════╝)";

constexpr std::string_view retryBoxFigure = R"(

══════════════════════════════════════════════════════════════════════

╔════════════════════════════════════════════════════════════════════╗
║   P L E A S E  T R Y  A G A I N                                    ║
╚════════════════════════════════════════════════════════════════════╝)";

// The menu with a refused answer and the retry box below it.
std::vector<std::string> retryScreenRows(std::string_view answer) {
    // The refused answer stays on the prompt row. So the expected screen is the menu figure with
    // the answer appended, followed by the retry box figure starting on the next row.
    return rowsOfFigure(std::string(testing::quizMenuFigure) + std::string(answer) +
                        std::string(retryBoxFigure));
}

TEST(QuizSheet, TitleCardHasChapterTwoInFrontAndTheQuizMenuLabel) {
    QuizSheetRun run(KeyScript().type("Q"));
    const screenkit::ScreenModel& card = run.backend.screensAtKeys().at(0);
    EXPECT_EQ(screenRows(card), rowsOfFigure(titleCardFigure));

    struct Span {
        int row, first, last;
    };
    // Rows 2, 4, 6, 8 and 10 are the five chapter labels, and row 15 holds the QUIZ MENU label.
    const Span inverse[] = {{2, 24, 60}, {4, 21, 57},  {6, 18, 54},
                            {8, 15, 51}, {10, 12, 48}, {15, 24, 34}};
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            bool inInverse = false;
            for (const Span& s : inverse) {
                // With |=, any span can mark the cell, and every other cell of the 25 by 80 screen
                // must keep the normal colours.
                inInverse |= s.row == row && column >= s.first && column <= s.last;
            }
            EXPECT_EQ(card.cell(row, column).colour,
                      inInverse ? screenkit::inverseColours : screenkit::normalColours)
                << "row " << row << ", column " << column;
        }
    }
    // "Q" at the title card only moves on to the menu.
    EXPECT_EQ(screenRows(run.backend.screensAtKeys().at(1)), quizMenuRows());
}

TEST(QuizSheet, MenuRefusesNineWithTheRetryBoxAndDrawsItselfAnew) {
    QuizSheetRun run(KeyScript().type(" ").line("9").type("x").line("q"));
    const auto& screens = run.backend.screensAtKeys();
    ASSERT_GE(screens.size(), 5u);  // at the title, "9", Enter, the retry key, "q"
    // The box is on screen when the retry key x is read (screen 3), and the refusal beeps exactly
    // once.
    EXPECT_EQ(screenRows(screens[3]), retryScreenRows("9"));
    EXPECT_EQ(screenRows(screens[4]), quizMenuRows());
    EXPECT_EQ(run.backend.beeps(), 1);
    EXPECT_EQ(run.status, 0);
}

// Only an exact "1" to "7" chooses a quiz; the key pressed at the retry box is never read as
// an answer, so a "1" or "Q" there only brings the menu back.
TEST(QuizSheet, MenuRefusesEveryAnswerThatIsNotAnExactKey) {
    // Padding, a leading zero, a trailing dot, the out-of-range 0 and 8, whole words and a bare
    // Enter are all refused. QUIT shows that only a single q or Q quits.
    const std::string_view refused[] = {" 1", "1 ", "01", "1.", "0", "8", "QUIT", "quit", ""};
    for (std::string_view answer : refused) {
        for (std::string_view retryKey : {"1", "Q"}) {
            SCOPED_TRACE("answer \"" + std::string(answer) + "\", key " + std::string(retryKey));
            QuizSheetRun run(KeyScript().type(" ").line(answer).type(retryKey).line("q"));
            const auto& screens = run.backend.screensAtKeys();
            // There is one screen for the title key, one per answer character and one for Enter.
            // For "01" that gives 1 + 2 + 1 = 4, and for the empty answer 2.
            const std::size_t retryKeyAt = 1 + answer.size() + 1;
            // The check is strictly greater, so the redrawn menu's index, retryKeyAt + 1, exists
            // before it is read.
            ASSERT_GT(screens.size(), retryKeyAt + 1);
            EXPECT_EQ(screenRows(screens[retryKeyAt]), retryScreenRows(answer));
            EXPECT_EQ(screens[retryKeyAt].cell(19, 1).code, 0xCD) << "the rule is on row 19";
            EXPECT_EQ(screenRows(screens[retryKeyAt + 1]), quizMenuRows());
            EXPECT_EQ(run.backend.beeps(), 1);
            // The final screen shows the closing "q" at the prompt, and the run still ends with
            // status 0.
            EXPECT_EQ(screenRows(run.console.screen()), quizMenuRows("q"));
            EXPECT_EQ(run.status, 0);
        }
    }
}

TEST(QuizSheet, QuitLeavesTheMenuWithTheAnswerOnScreen) {
    for (std::string_view quit : {"q", "Q"}) {
        SCOPED_TRACE(std::string(quit));
        // The title key here is a carriage return, and the line "1" after the quit must never be
        // read.
        QuizSheetRun run(KeyScript().type("\r").line(quit).line("1"));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(screenRows(run.console.screen()), quizMenuRows(quit));
        EXPECT_EQ(run.console.screen().cursorRow(), 19);
        EXPECT_EQ(run.console.screen().cursorColumn(), 1);
        EXPECT_EQ(run.backend.beeps(), 0);
        EXPECT_EQ(run.backend.keysRead(), 3u) << "nothing is read after the quit";
    }
}

}  // namespace
}  // namespace quizsheet
