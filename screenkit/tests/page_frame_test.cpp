/*
 * Tests the page_frame drawing calls, showTitleCard, beginPage, endPage and drawFooter, on a
 * Console over a HeadlessBackend. Each call's screen is checked cell by cell: text through asText
 * on screenRows, colours through expectInverseExactlyIn, which needs every cell to be inverse
 * inside the listed areas and normal outside them. Calls that wait for a key are checked on the
 * screen the backend captured at that key, and then on the live screen, which must be blank with
 * the cursor at home in normal colours. The footer tests first fill the screen with dots, so any
 * cell a call writes shows up against the untouched columns 71 to 80.
 */
#include "screenkit/page_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenkit/cp437.h"
#include "screenkit/headless_backend.h"
#include "screenkit/screen_text.h"
#include "screenkit/tests/screen_test_support.h"

namespace screenkit {
namespace {

using testing::asText;
using testing::doubleRule;
using testing::rowsOf;
using testing::rowsOfFigure;

// A run of cells on one row, with both end columns included.
struct InverseArea {
    int row;
    int firstColumn;
    int lastColumn;
};

// Every cell of the screen is in inverse colours inside the areas and in normal colours
// outside them.
void expectInverseExactlyIn(const ScreenModel& screen, const std::vector<InverseArea>& areas) {
    // Rows and columns are 1-based, and every cell of the screen is checked, not just those in the
    // areas.
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            bool inverse = false;
            for (const InverseArea& area : areas) {
                inverse = inverse || (row == area.row && column >= area.firstColumn &&
                                      column <= area.lastColumn);
            }
            EXPECT_EQ(screen.cell(row, column).colour, inverse ? inverseColours : normalColours)
                << "row " << row << ", column " << column;
        }
    }
}

void expectBlankAtHome(const ScreenModel& screen) {
    // rowsOf({}) gives a screen of blank rows, so the text must be empty on every row.
    EXPECT_EQ(asText(screenRows(screen)), asText(rowsOf({})));
    expectInverseExactlyIn(screen, {});
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.colour(), normalColours);
}

// A title card with the numerals its stacked back cards should carry; the numeral on row 10 is I,
// II and III in the three cases in turn.
struct TitleCardCase {
    std::string_view name;
    TitleCard card;
    // Roman numerals from the rearmost card (row 2) to the front card (row 10).
    std::vector<std::string_view> numeralsBackToFront;
};

// The finished card of chapter I with another chapter's labels written over its own.
std::vector<std::string> titleCardWithLabels(const TitleCardCase& test) {
    // The figure is turned into CP437 codes, one byte per cell, so that byte offsets match columns
    // when labels are written over it. Each row is padded to the full screen width.
    std::vector<std::string> codes;
    for (const std::string& row : rowsOfFigure(testing::introductionTitleCardFigure)) {
        std::string line = cp437OfUtf8(row);
        line.resize(ScreenModel::columnCount, ' ');
        codes.push_back(line);
    }
    const auto place = [&](int row, int column, std::string_view text) {
        codes[row - 1].replace(column - 1, text.size(), text);
    };
    // Each back label is 12 blanks, "Chapter " and the numeral, padded to 37 cells. On row 2 it
    // starts at column 24 and so ends at 60, which matches the inverse area checked below.
    const int labelColumns[] = {24, 21, 18, 15, 12};
    for (int k = 0; k < 5; ++k) {
        std::string label = "            Chapter " + std::string(test.numeralsBackToFront[k]);
        label.resize(37, ' ');
        place(2 + 2 * k, labelColumns[k], label);
    }
    // The 14 cells at row 15 from column 24 are blanked before the front label is set at its own
    // column, so a shorter label leaves no old text behind.
    place(15, 24, std::string(14, ' '));
    place(15, test.card.frontLabelColumn, test.card.frontLabel);
    for (std::string& line : codes) line = utf8OfCp437(line);
    return rowsOf(codes);
}

void PrintTo(const TitleCardCase& test, std::ostream* out) {
    *out << test.name;
}

const TitleCardCase kTitleCards[] = {
    {"Introduction", {1, " INTRODUCTION ", 24}, {"V", "IV", "III", "II", "I"}},
    {"Quizzes", {2, " QUIZ MENU ", 24}, {"I", "V", "IV", "III", "II"}},
    {"Treatments", {3, " TREATMENT MENU I ", 22}, {"II", "I", "V", "IV", "III"}},
};

class TitleCardScreen : public ::testing::TestWithParam<TitleCardCase> {};

TEST_P(TitleCardScreen, ShowsTheStackWithTheChapterInFrontAndItsLabelsInInverse) {
    const TitleCardCase& test = GetParam();
    HeadlessBackend backend(KeyScript().type(" "));
    Console console(backend);
    showTitleCard(console, test.card);

    // A single typed key means the backend captured exactly one screen: the card while it waited.
    ASSERT_EQ(backend.screensAtKeys().size(), 1u);
    const ScreenModel& shown = backend.screensAtKeys()[0];
    EXPECT_EQ(asText(screenRows(shown)), asText(titleCardWithLabels(test)));
    // For " INTRODUCTION " at column 24 this gives 24 + 14 - 1 = 37.
    const int frontLabelEnd = test.card.frontLabelColumn + int(test.card.frontLabel.size()) - 1;
    expectInverseExactlyIn(shown, {{2, 24, 60},
                                   {4, 21, 57},
                                   {6, 18, 54},
                                   {8, 15, 51},
                                   {10, 12, 48},
                                   {15, test.card.frontLabelColumn, frontLabelEnd}});
    // The two cells the stored art leaves unfinished.
    EXPECT_EQ(shown.cell(1, 62).code, 191);
    EXPECT_EQ(shown.cell(9, 62).code, 179);

    expectBlankAtHome(console.screen());
}

INSTANTIATE_TEST_SUITE_P(EachChapter, TitleCardScreen, ::testing::ValuesIn(kTitleCards),
                         [](const auto& info) { return std::string(info.param.name); });

// The first case's labels match those already in the figure, so the card must equal the stored
// figure as it stands.
TEST(TitleCard, IntroductionMatchesTheFinishedCardCellForCell) {
    HeadlessBackend backend(KeyScript().type("x"));
    Console console(backend);
    showTitleCard(console, kTitleCards[0].card);
    EXPECT_EQ(asText(screenRows(backend.screensAtKeys().at(0))),
              asText(rowsOfFigure(testing::introductionTitleCardFigure)));
}

TEST(TitleCard, AnyKeyLeadsToABlankScreen) {
    // Enter, Escape, a letter, a digit, a cursor key and a function key each end the card.
    const KeyScript keys[] = {
        KeyScript().enter(),
        KeyScript().type("\x1b"),
        KeyScript().type("Q"),
        KeyScript().type("7"),
        KeyScript().press(KeyName::Up),
        KeyScript().press(KeyName::Function, 1),
    };
    for (const KeyScript& key : keys) {
        HeadlessBackend backend(key);
        Console console(backend);
        showTitleCard(console, kTitleCards[1].card);
        // The card reads exactly one key, whatever that key is.
        EXPECT_EQ(backend.keysRead(), 1u);
        expectBlankAtHome(console.screen());
    }
}

// The framed page has its header on row 1, blank rows down to row 19, a rule on row 20 and the
// prompt box on rows 21 to 23.
constexpr std::string_view kFramedPage = R"(
════════════════════════════════ PAGE 1 ══════════════════════════════


















══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝
)";

TEST(PageFrame, FramedPageShowsHeaderAndFooterAndEndsBlank) {
    HeadlessBackend backend(KeyScript().type("q"));
    Console console(backend);
    beginPage(console, 1);
    // beginPage leaves the cursor at the start of row 2, below the header.
    EXPECT_EQ(console.screen().cursorRow(), 2);
    EXPECT_EQ(console.screen().cursorColumn(), 1);
    endPage(console, prompts::continuePage);

    ASSERT_EQ(backend.screensAtKeys().size(), 1u);
    EXPECT_EQ(asText(screenRows(backend.screensAtKeys()[0])), asText(rowsOfFigure(kFramedPage)));
    expectInverseExactlyIn(backend.screensAtKeys()[0], {});
    expectBlankAtHome(console.screen());
}

TEST(PageFrame, HeaderSetsThePageNumberIntoTheRule) {
    for (int page = 1; page <= 5; ++page) {
        HeadlessBackend backend;
        Console console(backend);
        // The backend has no keys, which is enough because beginPage does not wait for one.
        beginPage(console, page);
        EXPECT_EQ(asText(screenRows(console.screen())),
                  asText(rowsOf(
                      {doubleRule(32) + " PAGE " + std::to_string(page) + " " + doubleRule(30)})))
            << "page " << page;
    }
}

// A screen with a dot in every cell, to show which cells an operation writes.
void fillWithDots(Console& console) {
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        console.setCursorPosition(row, 1);
        console.writeText(std::string(ScreenModel::columnCount, '.'));
    }
}

// The footer is 70 columns wide, so the 10 dots in columns 71 to 80 must survive every call.
const std::string kDots(ScreenModel::columnCount, '.');
const std::string kRightDots(10, '.');
const std::string kRule = doubleRule(70);

// The dotted screen with the footer box on rows 21 to 23 and `row22` inside the box.
std::vector<std::string> dotsWithFooterBox(std::string_view row22) {
    std::vector<std::string> rows(ScreenModel::rowCount, kDots);
    rows[20] =
        "╔════════════════════════════════════════════════════════════════════╗" + kRightDots;
    // The box has 68 interior cells between its borders, and row22 is padded out to fill them.
    rows[21] = "║" + std::string(row22) + std::string(68 - row22.size(), ' ') + "║" + kRightDots;
    rows[22] =
        "╚════════════════════════════════════════════════════════════════════╝" + kRightDots;
    return rows;
}

// The cursor position before drawFooter is called, and the row where the rule is then expected.
struct FooterCase {
    std::string_view name;
    bool ruleAtRow20;
    int cursorRow;
    int cursorColumn;
    int ruleRow;
};

void PrintTo(const FooterCase& test, std::ostream* out) {
    *out << test.name;
}

class FooterOverText : public ::testing::TestWithParam<FooterCase> {};

TEST_P(FooterOverText, WritesOnlyTheRuleAndTheBoxWithinColumns1To70) {
    const FooterCase& test = GetParam();
    HeadlessBackend backend;
    Console console(backend);
    fillWithDots(console);
    console.setCursorPosition(test.cursorRow, test.cursorColumn);
    // Afterwards the cursor stands at row 22, column 5, inside the box after its border and three
    // blanks, where a prompt would begin.
    drawFooter(console, test.ruleAtRow20);

    std::vector<std::string> expected = dotsWithFooterBox("");
    expected[test.ruleRow - 1] = kRule + kRightDots;
    EXPECT_EQ(asText(screenRows(console.screen())), asText(expected));
    EXPECT_EQ(console.screen().cursorRow(), 22);
    EXPECT_EQ(console.screen().cursorColumn(), 5);
}

INSTANTIATE_TEST_SUITE_P(RuleRows, FooterOverText,
                         ::testing::Values(FooterCase{"OnRow20WhereverTheCursorIs", true, 5, 30,
                                                      20},
                                           FooterCase{"FromTheCursorOnRow19", false, 19, 1, 19}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageFrame, EndPageCoversRow20AndBlanksTheBoxInteriorBeforeThePrompt) {
    HeadlessBackend backend(KeyScript().enter());
    Console console(backend);
    fillWithDots(console);
    // The prompt lands at column 5 of row 22, which is why the expected text carries three leading
    // blanks. The rest of the box interior is blank where dots stood before.
    endPage(console, "END OF CHAPTER I (INTRODUCTION)");

    std::vector<std::string> expected = dotsWithFooterBox("   END OF CHAPTER I (INTRODUCTION)");
    expected[19] = kRule + kRightDots;
    EXPECT_EQ(asText(screenRows(backend.screensAtKeys().at(0))), asText(expected));
    expectBlankAtHome(console.screen());
}

}  // namespace
}  // namespace screenkit
