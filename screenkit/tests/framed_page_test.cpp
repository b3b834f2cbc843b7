/*
 * Checks framed pages: PageRow tables built at compile time, the isWellFormed rules they must
 * keep, and showPages. showPages draws each page with a PAGE n heading on row 1, its rows from row
 * 2 and a boxed footer, asks the page's questions and waits for a key. After the last page's key
 * the screen is cleared. The headless backend's screens at each key are compared with figures
 * drawn in raw strings. Question and result rows are also checked to throw when written outside a
 * questionnaire.
 */
#include "screenkit/framed_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenkit/headless_backend.h"
#include "screenkit/page_frame.h"
#include "screenkit/program.h"
#include "screenkit/screen_text.h"
#include "screenkit/tests/screen_test_support.h"

namespace screenkit {
namespace {

using testing::asText;
using testing::rowsOfFigure;

// Every kind of row on two pages: a heading with a blank row around it, text in pieces, two
// questions that straddle the page break, and both result rows.
constexpr PageRow kFirstPage[] = {
    blankRow,
    heading(20, "A ", highlighted("HEADING")),
    blankRow,
    {"plain, then ", highlighted("blue"), " again"},
    question("First?  >  "),
};
constexpr PageRow kSecondPage[] = {
    question("Second?  >  "),
    blankRow,
    scoreRow,
    countRow,
};
// Two pages holding two questions in all. The static_asserts below stop the build if these tables
// break the rules.
constexpr FramedPage kPages[] = {{kFirstPage}, {kSecondPage}};
static_assert(isWellFormed(kPages));
static_assert(questionCount(kPages) == 2);

// What the tables must keep to is checked as they are compiled.
constexpr PageRow kNineteenRows[19] = {};
// Page rows start on row 2, so 18 rows end on row 19, while 19 rows would reach row 20, where the
// footer begins.
constexpr PageRow kEighteenRows[18] = {};
// A score row ahead of a question is refused, as are questions with no result row and a result row
// with no question.
constexpr PageRow kScoreFirst[] = {scoreRow, question("Late?  >  ")};
constexpr PageRow kNoResult[] = {question("Unscored?  >  ")};
constexpr PageRow kResultOnly[] = {countRow};
// heading(71, text) starts the text at column 71, so ten characters end in column 80 and eleven
// would run past it.
constexpr PageRow kTooWide[] = {heading(71, "eleven char")};
constexpr PageRow kJustFits[] = {heading(71, "ten chars.")};
constexpr FramedPage kRunsIntoTheFooter[] = {{kNineteenRows}};
constexpr FramedPage kEndsOnRow19[] = {{kEighteenRows}};
constexpr FramedPage kScoresFirst[] = {{kScoreFirst}};
constexpr FramedPage kAsksWithoutResult[] = {{kNoResult}};
constexpr FramedPage kScoresWithoutAsking[] = {{kResultOnly}};
constexpr FramedPage kRunsPastColumn80[] = {{kTooWide}};
constexpr FramedPage kEndsInColumn80[] = {{kJustFits}};
static_assert(!isWellFormed(kRunsIntoTheFooter) && isWellFormed(kEndsOnRow19));
static_assert(!isWellFormed(kScoresFirst));
static_assert(!isWellFormed(kAsksWithoutResult));
static_assert(!isWellFormed(kScoresWithoutAsking));
static_assert(!isWellFormed(kRunsPastColumn80) && isWellFormed(kEndsInColumn80));

// The footer box's first rows as drawn on every page. footer[0] is the ═ line, so the raw string's
// leading newline is not a row.
constexpr std::string_view kFooter = R"(
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   )";

TEST(FramedPages, AreNumberedFromOneAndShowEveryKindOfRowFromRow2) {
    // Each key shows a screen. Index 4 is the last screen before page 1's closing key, and index 8
    // is the last one of page 2.
    HeadlessBackend backend(KeyScript().line("yes").type("x").line("no").type("x"));
    Console console(backend);
    EXPECT_EQ(runProgram(console, [](Console& c) { showPages(c, kPages, "THE END"); }),
              exitStatus::normal);
    // Four keys answer the first question, three the second, one each ends a page.
    ASSERT_EQ(backend.screensAtKeys().size(), 9u);

    // Page 1 as it stands while its closing key is awaited. Rows 20 to 23 hold the footer, filled
    // in below from kFooter and the box's text lines.
    const std::string first = std::string(R"(
════════════════════════════════ PAGE 1 ══════════════════════════════

                   A HEADING

plain, then blue again
First?  >  yes

























)");
    std::vector<std::string> expected = rowsOfFigure(first);
    const std::vector<std::string> footer = rowsOfFigure(kFooter);
    expected[19] = footer[0];
    expected[20] = footer[1];
    expected[21] = "║   PRESS ANY KEY TO CONTINUE                                        ║";
    expected[22] = "╚════════════════════════════════════════════════════════════════════╝";
    EXPECT_EQ(asText(screenRows(backend.screensAtKeys()[4])), asText(expected));
    // Row 3, column 22 falls inside HEADING ('A' at 20, a blank at 21). On row 5, 'blue' spans
    // columns 13 to 16, so column 17 is back in normal colours.
    EXPECT_EQ(backend.screensAtKeys()[4].cell(3, 22).colour, highlightColours);
    EXPECT_EQ(backend.screensAtKeys()[4].cell(5, 13).colour, highlightColours);
    EXPECT_EQ(backend.screensAtKeys()[4].cell(5, 17).colour, normalColours);

    const std::vector<std::string> second = screenRows(backend.screensAtKeys()[8]);
    EXPECT_EQ(second[0], "════════════════════════════════ PAGE 2 ══════════════════════════════");
    EXPECT_EQ(second[1], "Second?  >  no");
    EXPECT_EQ(second[2], "");
    // One yes out of two questions gives 50%, printed in the three-column form by both result
    // rows.
    EXPECT_EQ(second[3], "You scored  50%.");
    EXPECT_EQ(second[4], "You answered yes to 1 out of 2 questions.  That comes out to  50%.");
    // The last page's box shows the text passed to showPages in place of the continue prompt.
    EXPECT_EQ(second[21], "║   THE END                                                          ║");
    EXPECT_EQ(asText(screenRows(console.screen())), asText(testing::rowsOf({})))
        << "the last key clears the screen";
}

// Score, count and question rows need a questionnaire in progress. Writing one directly throws
// std::logic_error.
TEST(FramedPages, AQuestionnaireRowNeedsAQuestionnaire) {
    HeadlessBackend backend;
    Console console(backend);
    for (const PageRow& row : {scoreRow, countRow, question("?")}) {
        EXPECT_THROW(writeRow(console, row), std::logic_error);
    }
}

}  // namespace
}  // namespace screenkit
