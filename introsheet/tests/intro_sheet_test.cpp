#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "introsheet/intro_chapter.h"
#include "screenkit/headless_backend.h"
#include "screenkit/program.h"
#include "screenkit/screen_text.h"
#include "screenkit/tests/screen_test_support.h"

namespace introsheet {
namespace {

using screenkit::HeadlessBackend;
using screenkit::KeyName;
using screenkit::KeyScript;
using screenkit::ScreenModel;
using screenkit::screenRows;
using screenkit::testing::asText;
using screenkit::testing::doubleRule;
using screenkit::testing::rowsOf;
using screenkit::testing::rowsOfFigure;

constexpr std::string_view kContinue = "PRESS ANY KEY TO CONTINUE";
constexpr std::string_view kEndOfChapter = "END OF CHAPTER I (INTRODUCTION)";
// Each stored line and each body row on screen is held to at most this many characters.
constexpr int kBodyLineLimit = 69;

// A page's rows as they are stored, from row 2: plain text in normal colours, nothing else.
std::vector<std::string> storedLines(const screenkit::FramedPage& page) {
    // Every row must be plain text in at most one piece; a row with no pieces becomes an empty
    // string, so blank rows line up with empty expected lines, and EXPECT rather than ASSERT lets
    // every bad row be reported.
    std::vector<std::string> lines;
    for (const screenkit::PageRow& row : page.rows) {
        EXPECT_EQ(row.kind(), screenkit::RowKind::Text);
        EXPECT_LE(row.pieces().size(), 1u);
        lines.emplace_back(row.pieces().empty() ? "" : row.pieces().front().text);
        for (const screenkit::TextPiece& piece : row.pieces()) {
            EXPECT_EQ(piece.colour, screenkit::normalColours);
        }
    }
    return lines;
}

// The whole chapter run on the headless console with the given keys.
struct IntroRun {
    // backend is declared before console, so it is built first and is ready when console is given
    // it; the whole run happens here, so a constructed IntroRun already holds its screens and
    // status.
    explicit IntroRun(const KeyScript& keys) : backend(keys), console(backend) {
        status = screenkit::runProgram(console, runIntroSheet);
    }
    HeadlessBackend backend;
    screenkit::Console console;
    int status;
};

// Six keys: one for the title card and one for each of the five pages.
KeyScript sixSpaces() {
    return KeyScript().type("      ");
}

// A framed page: header with its number, the given body rows, footer box with the prompt.
std::vector<std::string> framedPage(int pageNumber, const std::map<int, std::string>& body,
                                    std::string_view prompt) {
    // Every row starts empty; the header is 32 + 8 + 30 = 70 characters for a one-digit page, and
    // the footer box is also 70 wide, with the prompt padded to 65 between "║   " and "║", 40
    // blanks for "PRESS ANY KEY TO CONTINUE".
    std::vector<std::string> rows(ScreenModel::rowCount);
    rows[0] = doubleRule(32) + " PAGE " + std::to_string(pageNumber) + " " + doubleRule(30);
    // Body rows are keyed by screen row, so row 2 lands at index 1.
    for (const auto& [row, text] : body) rows[row - 1] = text;
    rows[19] = doubleRule(70);
    rows[20] = "╔" + doubleRule(68) + "╗";
    rows[21] = "║   " + std::string(prompt) + std::string(65 - prompt.size(), ' ') + "║";
    rows[22] = "╚" + doubleRule(68) + "╝";
    return rowsOf(rows);
}

// ASSERT_EQ in this void helper returns at the first wrong cell, so a screen in the wrong colours
// reports one cell rather than every cell.
void expectAllNormalColours(const ScreenModel& screen) {
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            ASSERT_EQ(screen.cell(row, column).colour, screenkit::normalColours)
                << "row " << row << ", column " << column;
        }
    }
}

TEST(IntroSheet, OpensWithChapterOneInFrontOfTheStack) {
    IntroRun run(sixSpaces());
    // Index 0 is the wait at the title card.
    const ScreenModel& card = run.backend.screensAtKeys().at(0);
    EXPECT_EQ(asText(screenRows(card)),
              asText(rowsOfFigure(screenkit::testing::introductionTitleCardFigure)));
    // " INTRODUCTION " is 14 characters from column 24, so it ends at column 37; columns 23 and 38
    // are checked too, to show the inverse colours stop exactly at the label's edges.
    for (int column = 23; column <= 38; ++column) {
        const bool inLabel = column >= 24 && column <= 37;
        EXPECT_EQ(card.cell(15, column).colour,
                  inLabel ? screenkit::inverseColours : screenkit::normalColours)
            << "row 15, column " << column;
    }
}

// A row of the comparison: name at column 1, migraine at column 26, cluster at column 49.
std::string comparisonLine(std::string_view name, std::string_view migraine,
                           std::string_view cluster) {
    // Padding to 25 puts the migraine entry at column 26 and padding to 48 puts the cluster entry
    // at column 49; resize would cut a name longer than 25, and page 3's two-row entry is given as
    // a plain row plus a short name.
    std::string line(name);
    line.resize(25, ' ');
    line += migraine;
    line.resize(48, ' ');
    return line + std::string(cluster);
}

// 48 blanks put the text at column 49, under the cluster entries.
std::string clusterContinuation(std::string_view text) {
    return std::string(48, ' ') + std::string(text);
}

// 25 + 8 + 15 blanks put the heads at columns 26 and 49; the blank after CLUSTER matches the
// stored heads, which the stored-line checks compare exactly.
const std::string kColumnHeads =
    std::string(25, ' ') + "MIGRAINE" + std::string(15, ' ') + "CLUSTER ";

struct ComparisonPage {
    int pageNumber;
    std::map<int, std::string> body;  // by screen row; rows not given are blank
};

// Rows left out of a body are expected blank; page 2's continuation sits on rows 15 to 17, and
// both pages end on row 19.
const ComparisonPage kComparisonPages[] = {
    {2,
     {
         {2, "COMPARISON OF MIGRAINE AND CLUSTER HEADACHE CAUSES AND SYMPTOMS:"},
         {4, kColumnHeads},
         {6, comparisonLine("Causes:", "Various", "Unknown")},
         {8, comparisonLine("Age of first attack", "Varies", "Usually 30+")},
         {10, comparisonLine("Duration", "8-36 hours", "Two hours")},
         {12, comparisonLine("Sex distribution", "Mostly women", "Mostly men")},
         {14, comparisonLine("Frequency", "1-8 per month", "Daily for a few")},
         {15, clusterContinuation("months and then")},
         {16, clusterContinuation("goes away for long")},
         {17, clusterContinuation("period of time.")},
         {19, comparisonLine("Visual disturbance", "Yes", "No")},
     }},
    {3,
     {
         {2, kColumnHeads},
         {4, comparisonLine("Time of attack", "Any time", "Usually at night")},
         {6, comparisonLine("Severity", "Severe-very severe", "Very severe")},
         {8, comparisonLine("Inherited", "Yes", "No")},
         {10, comparisonLine("Related disorders", "Numerous", "A few")},
         {12, comparisonLine("Smoking a factor?", "Not determined", "Yes")},
         {14, comparisonLine("Nausea/vomiting", "Frequent", "No")},
         {16, comparisonLine("Premenstrual factor", "Yes", "No")},
         {18, "Certain psychological"},
         {19, comparisonLine("type?", "No", "Yes")},
     }},
};

TEST(IntroSheet, ComparisonPagesShowTheTableExactly) {
    IntroRun run(sixSpaces());
    for (const ComparisonPage& page : kComparisonPages) {
        SCOPED_TRACE("page " + std::to_string(page.pageNumber));
        // The page number indexes the waits directly, since the title card takes index 0.
        const ScreenModel& shown = run.backend.screensAtKeys().at(page.pageNumber);
        EXPECT_EQ(asText(screenRows(shown)),
                  asText(framedPage(page.pageNumber, page.body, kContinue)));
        expectAllNormalColours(shown);

        // The screen cannot show trailing blanks, so the stored lines are compared as well:
        // only the column heads keep theirs.
        const screenkit::FramedPage& stored = introPages[page.pageNumber - 1];
        // Rebuilds the stored lines from firstRowOfPage through row 19, with an empty string for
        // each row the body leaves out; this matches the stored page only because both comparison
        // pages fill every row down to 19.
        std::vector<std::string> expectedLines;
        for (int row = screenkit::firstRowOfPage; row <= 19; ++row) {
            const auto line = page.body.find(row);
            expectedLines.push_back(line == page.body.end() ? "" : line->second);
        }
        EXPECT_EQ(asText(storedLines(stored)), asText(expectedLines));
    }
}

// The expected layout of a prose page: which rows are body, which of those are blank, prefixes
// some rows must start with, and the footer prompt.
struct ProsePage {
    int pageNumber;
    int firstBodyRow;
    int lastBodyRow;
    std::vector<int> blankRows;
    std::map<int, std::string_view> linesStartingWith;  // by screen row
    std::string_view footerPrompt;
};

// Pages 4 and 5 start their body at row 3 because their first stored row is blank, which the
// frame's empty row 2 then covers; page 5's body ends at row 17, so rows 18 and 19 are checked as
// empty frame rows.
const ProsePage kProsePages[] = {
    {.pageNumber = 1,
     .firstBodyRow = 2,
     .lastBodyRow = 19,
     .blankRows = {5, 9, 12, 16},
     .linesStartingWith = {{2, "Almost everyone gets mild headaches."},
                           {8, "headaches."},
                           {19, "headaches."}},
     .footerPrompt = kContinue},
    {.pageNumber = 4,
     .firstBodyRow = 3,
     .lastBodyRow = 19,
     .blankRows = {4, 6, 12, 16},
     .linesStartingWith = {{3, "The material on this program consists of the following chapters:"},
                           {5, "Chapter I (this one) Introduction."},
                           {7, "Chapter II.  There are various quizzes"},
                           {11, "sugar."},
                           {13, "Chapter III.  This chapter contains information on cures"},
                           {17, "Chapter IV.  This chapter has information on more cures"}},
     .footerPrompt = kContinue},
    {.pageNumber = 5,
     .firstBodyRow = 3,
     .lastBodyRow = 17,
     .blankRows = {4, 6, 11, 15},
     .linesStartingWith = {{3, "Chapter V is the summary."},
                           {5, "Also in this program are two text files:"}},
     .footerPrompt = kEndOfChapter},
};

TEST(IntroSheet, TextPagesKeepTheirRowLayout) {
    IntroRun run(sixSpaces());
    for (const ProsePage& page : kProsePages) {
        SCOPED_TRACE("page " + std::to_string(page.pageNumber));
        const ScreenModel& shown = run.backend.screensAtKeys().at(page.pageNumber);
        const std::vector<std::string> rows = screenRows(shown);
        // A frame with no body gives the header, the empty rows and the footer that every row
        // outside the body must equal.
        const std::vector<std::string> frame = framedPage(page.pageNumber, {}, page.footerPrompt);
        for (int row = 1; row <= ScreenModel::rowCount; ++row) {
            const std::string& text = rows[row - 1];
            const bool inBody = row >= page.firstBodyRow && row <= page.lastBodyRow;
            if (!inBody) {
                EXPECT_EQ(text, frame[row - 1]) << "row " << row;
                continue;
            }
            // Inside the body a row is empty exactly when it is listed as blank, fits the limit,
            // and never starts with a blank, so no prose row is indented.
            const bool blank = std::ranges::find(page.blankRows, row) != page.blankRows.end();
            EXPECT_EQ(text.empty(), blank) << "row " << row << ": " << text;
            EXPECT_LE(text.size(), std::size_t{kBodyLineLimit}) << "row " << row << ": " << text;
            EXPECT_FALSE(text.starts_with(' ')) << "row " << row << ": " << text;
        }
        // Each prefix must open its row.
        for (const auto& [row, start] : page.linesStartingWith) {
            EXPECT_TRUE(rows[row - 1].starts_with(start)) << "row " << row << ": " << rows[row - 1];
            // A single-word line is exactly that word.
            if (start.find(' ') == std::string_view::npos) {
                EXPECT_EQ(rows[row - 1], start);
            }
        }
        expectAllNormalColours(shown);
    }
}

TEST(IntroSheet, SixKeysOfAnyKindRunItToAClearedEnd) {
    // The scripts mix Escape, control codes, letters, cursor and function keys, Enter, Tab,
    // Delete, Page Down and an Alt key, six keys each.
    const KeyScript keyScripts[] = {
        sixSpaces(),
        KeyScript()
            .type("\x1b")
            .type("Q")
            .press(KeyName::Up)
            .press(KeyName::Function, 1)
            .enter()
            .type("q"),
        KeyScript()
            .type("\x03")
            .press(KeyName::Delete)
            .type("7")
            .press(KeyName::PageDown)
            .type("\t")
            .press(KeyName::Alt, 'x'),
    };
    // The all-spaces run is the reference that every script's screens must equal.
    const IntroRun reference(keyScripts[0]);
    for (const KeyScript& keys : keyScripts) {
        const IntroRun run(keys);
        EXPECT_EQ(run.status, 0);
        // Whatever the keys were, exactly six are read and no beep sounds.
        EXPECT_EQ(run.backend.keysRead(), 6u);
        EXPECT_EQ(run.backend.beeps(), 0);

        // Which key was pressed never changes what is shown.
        ASSERT_EQ(run.backend.screensAtKeys().size(), 6u);
        // Each of the six waits shows the same text as the reference.
        for (std::size_t wait = 0; wait < 6; ++wait) {
            EXPECT_EQ(asText(screenRows(run.backend.screensAtKeys()[wait])),
                      asText(screenRows(reference.backend.screensAtKeys()[wait])))
                << "wait " << wait;
        }

        // The last key clears the screen, and nothing is drawn after it.
        EXPECT_EQ(asText(screenRows(run.backend.presented().back())), asText(rowsOf({})));
        EXPECT_EQ(asText(screenRows(run.console.screen())), asText(rowsOf({})));
        expectAllNormalColours(run.console.screen());
        // The cursor ends at row 1, column 1.
        EXPECT_EQ(run.console.screen().cursorRow(), 1);
        EXPECT_EQ(run.console.screen().cursorColumn(), 1);
    }
}

// With fewer keys than waits the run still ends with status 0.
TEST(IntroSheet, RunningOutOfKeysEndsQuietlyWhereItStands) {
    const IntroRun complete(sixSpaces());
    for (int keys = 0; keys < 6; ++keys) {
        SCOPED_TRACE(std::to_string(keys) + " keys");
        // keys spaces give keys + 1 waits, the last of which finds no key.
        const IntroRun run(KeyScript().type(std::string(keys, ' ')));
        EXPECT_EQ(run.status, 0);
        ASSERT_EQ(run.backend.screensAtKeys().size(), std::size_t(keys + 1));
        // The wait that found no key showed the same screen as in a complete run, and the
        // program left it standing.
        const ScreenModel& waitingAt = complete.backend.screensAtKeys()[keys];
        EXPECT_EQ(asText(screenRows(run.backend.screensAtKeys().back())),
                  asText(screenRows(waitingAt)));
        EXPECT_EQ(asText(screenRows(run.console.screen())), asText(screenRows(waitingAt)));
    }
}

TEST(IntroPages, EveryBodyLineFitsEndsInTextAndStaysAboveTheFooter) {
    for (std::size_t p = 0; p < introPages.size(); ++p) {
        const screenkit::FramedPage& page = introPages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        // screenRowOf maps the last stored row to its screen row, which must be at most 19 so the
        // page stays above the footer rule on row 20.
        EXPECT_LE(screenkit::screenRowOf(page.rows.size() - 1), 19);
        // Every stored line, blank rows included, must fit the body limit.
        for (const std::string& line : storedLines(page)) {
            EXPECT_LE(line.size(), std::size_t{kBodyLineLimit}) << line;
            // Blanks at a line's end are written but never seen; only the column heads keep one.
            if (line.ends_with(' ')) {
                // kColumnHeads here is the test's own string, so the stored heads must match it
                // blank for blank.
                EXPECT_EQ(line, kColumnHeads);
            }
        }
    }
}

}  // namespace
}  // namespace introsheet
