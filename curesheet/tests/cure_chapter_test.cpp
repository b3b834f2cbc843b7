// The treatment program run as a whole, headless, from the title card to the quit at the menu.

#include "curesheet/cure_chapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenkit/headless_backend.h"
#include "screenkit/program.h"
#include "screenkit/tests/screen_test_support.h"

namespace curesheet {
namespace {

using screenkit::KeyScript;
using screenkit::ScreenModel;
using screenkit::screenRows;
using screenkit::testing::rowsOfFigure;

// Runs the whole program against the key script as soon as it is constructed. The members are
// declared in this order so that backend exists before console is built on it. The -1 set on
// status is always replaced by runProgram's result before the constructor returns.
struct CureRun {
    explicit CureRun(const KeyScript& keys) : backend(keys), console(backend) {
        status = screenkit::runProgram(console, runCureSheet);
    }

    // Holds one screen per key the program read, taken when that key was read. Index 0 is the
    // title card at the first key. line(text) reads one key per character plus one for the Enter,
    // so each answer moves later indices by its length plus one.
    const std::vector<ScreenModel>& screensAtKeys() const { return backend.screensAtKeys(); }

    screenkit::HeadlessBackend backend;
    screenkit::Console console;
    int status = -1;
};

// The figure ends right after the prompt's ">>", so whatever is appended there sits where the
// typed answer is echoed. Counting the figure's rows, the prompt is row index 20, and the answer
// starts in column 16, just after the 15-character prompt.
constexpr std::string_view kMenuFigure = R"(
════════════════════════════════ PAGE 1 ══════════════════════════════

                             TREATMENT MENU I

 (1)  ACUPUNCTURE
 (2)  ALEXANDER TECHNIQUE
 (3)  ASTROLOGY "CURE"
 (4)  CHIROPRACTIC
 (5)  ELECTROCONVULSIVE THERAPY
 (6)  FAITH HEALING
 (7)  HEALTH TONIC
 (8)  HERBAL
 (9)  HOMEOPATHIC CURES

 (Q)  QUIT MENU


Please enter number for information on a particular treatment
or Q to quit menu.

Number ?     >>)";

// Gives the menu rows as they stand while an answer is being typed. An empty answer gives the menu
// as it first appears.
std::vector<std::string> menuWithAnswer(std::string_view answer) {
    return rowsOfFigure(std::string(kMenuFigure) + std::string(answer));
}

// The menu down to row 19 under the retry footer, which hides the prompt row.
std::vector<std::string> retryScreen() {
    // The empty answer matters because the footer's message row covers the whole prompt row.
    // Copying the footer's four rows from index 19 puts the rule over blank row 19, the message
    // over prompt row 20, and the box edges on rows 21 and 22.
    std::vector<std::string> rows = menuWithAnswer("");
    const std::vector<std::string> footer = rowsOfFigure(R"(
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   P L E A S E  T R Y  A G A I N                                    ║
╚════════════════════════════════════════════════════════════════════╝)");
    std::copy(footer.begin(), footer.begin() + 4, rows.begin() + 19);
    return rows;
}

// The script's first "Q" is read at the title card, and the line "Q" then quits at the menu.
TEST(CureSheet, OpensWithItsTitleCardThenTheMenu) {
    CureRun run(KeyScript().type("Q").line("Q"));
    ASSERT_GE(run.screensAtKeys().size(), 2u);
    const ScreenModel& card = run.screensAtKeys()[0];
    EXPECT_EQ(card.rowCodes(10).substr(23, 12), "Chapter III ") << "on the front card";
    EXPECT_EQ(card.rowCodes(2).substr(35, 11), "Chapter II ") << "on the rearmost card";
    // The string offset 21 is column 22 in cell(), where columns count from one, so it matches
    // frontLabelColumn. The 18-character label therefore runs in inverse colours from column 22 to
    // column 39, with normal cells at 21 and 40 on either side.
    EXPECT_EQ(card.rowCodes(15).substr(21, 18), " TREATMENT MENU I ");
    EXPECT_EQ(card.cell(15, 21).colour, screenkit::normalColours);
    for (int column = 22; column <= 39; ++column) {
        EXPECT_EQ(card.cell(15, column).colour, screenkit::inverseColours) << column;
    }
    EXPECT_EQ(card.cell(15, 40).colour, screenkit::normalColours);
    // screens[1] is taken at the first key of line("Q") and still shows no answer, so the
    // title-card "Q" was not echoed or acted on.
    EXPECT_EQ(screenRows(run.screensAtKeys()[1]), menuWithAnswer(""))
        << "the key at the title card is not an answer";
}

TEST(CureSheet, QuitLeavesTheMenuStandingWithTheCursorOnRow23) {
    // Either case of Q quits, with status 0, no beep, and the echoed answer left on the final
    // screen.
    for (std::string_view quit : {"Q", "q"}) {
        CureRun run(KeyScript().type(" ").line(quit));
        EXPECT_EQ(run.status, 0) << quit;
        EXPECT_EQ(screenRows(run.console.screen()), menuWithAnswer(quit));
        EXPECT_EQ(run.console.screen().cursorRow(), 23);
        EXPECT_EQ(run.console.screen().cursorColumn(), 1);
        EXPECT_EQ(run.backend.beeps(), 0);
    }
}

TEST(CureSheet, AnswersThatNameNoTopicGetTheRetryBoxAndTheMenuAgain) {
    // Only an exact topic number or Q counts as an answer: padding, a leading zero, "0", "10", a
    // whole word and an empty line all get the retry box.
    for (std::string_view answer : {"10", " 1", "1 ", "01", "0", "1.", "QUIT", "quit", ""}) {
        SCOPED_TRACE("answer '" + std::string(answer) + "'");
        // "Q" after the retry message only brings the menu back.
        CureRun run(KeyScript().type(" ").line(answer).type("Q").line("q"));
        EXPECT_EQ(run.status, 0);
        // Counts one key for the title card, answer.size() for the answer's characters and one for
        // Enter. For "10" this is 1 + 2 + 1 = 4, the index of the screen at the "Q" typed after
        // the retry box appeared.
        const std::size_t retryKey = 1 + answer.size() + 1;
        // After the retry screen come one screen at the "q" of the quitting line and one at its
        // Enter.
        ASSERT_EQ(run.screensAtKeys().size(), retryKey + 1 + 2);
        EXPECT_EQ(screenRows(run.screensAtKeys()[retryKey]), retryScreen());
        // The retry box beeps exactly once per rejected answer.
        EXPECT_EQ(run.backend.beeps(), 1);
        EXPECT_EQ(screenRows(run.screensAtKeys()[retryKey + 1]), menuWithAnswer(""));
        EXPECT_EQ(screenRows(run.console.screen()), menuWithAnswer("q"));
    }
}

TEST(CureSheet, LongAnswerStaysVisibleBesideTheRetryBox) {
    const std::string answer =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";  // 62
    CureRun run(KeyScript().type(" ").line(answer).type(" ").line("Q"));
    const std::size_t retryKey = 1 + answer.size() + 1;
    ASSERT_GT(run.screensAtKeys().size(), retryKey);
    std::vector<std::string> expected = retryScreen();
    // The answer is echoed from column 16, so its 62 characters run to column 77. The 70-column
    // box covers columns 1 to 70. Characters 55 to 61, which stand in columns 71 to 77, stay
    // visible on row 20 beside the box's message.
    expected[20] += answer.substr(55);  // columns 71 to 77 of the prompt row
    EXPECT_EQ(screenRows(run.screensAtKeys()[retryKey]), expected);
    EXPECT_EQ(screenRows(run.screensAtKeys()[retryKey + 1]), menuWithAnswer(""));
}

// Builds the 70-character box row: the bar, three blanks, the prompt, then 65 - prompt.size()
// blanks and the closing bar. The padding is counted from prompt.size() rather than from the row's
// byte length, because each bar takes several bytes in UTF-8. The prompt must be ASCII and at most
// 65 characters for the count to match.
std::string footerRow(std::string_view prompt) {
    std::string row = "║   " + std::string(prompt);
    row.resize(row.size() + 69 - 4 - prompt.size(), ' ');
    return row + "║";
}

// key is the topic's menu answer. footers holds one prompt per page, in page order, and the last
// one always leads back to the menu.
struct TopicRun {
    std::string_view key;
    std::vector<std::string_view> footers;
};

// From the menu through every page of a topic and back to a complete menu.
TEST(CureSheet, EachTopicShowsItsPagesWithTheirFootersAndReturnsToTheMenu) {
    constexpr std::string_view more = "PRESS ANY KEY TO CONTINUE";
    constexpr std::string_view back = "PRESS ANY KEY TO RETURN TO MENU";
    const std::vector<TopicRun> topics = {
        {"1", {back}},
        {"2", {back}},
        {"3", {more, more, more, back}},
        {"4", {more, more, back}},
        {"5", {more, back}},
        {"6", {back}},
        {"7", {more, back}},
        {"8", {more, more, more, back}},
        {"9", {more, back}},
    };
    for (const TopicRun& topic : topics) {
        SCOPED_TRACE("topic " + std::string(topic.key));
        // The space dismisses the title card. line(topic.key) then takes two keys: the digit and
        // Enter.
        KeyScript keys = KeyScript().type(" ").line(topic.key);
        // Page keys are never answers: "Q" there only turns the page.
        for (std::size_t i = 0; i < topic.footers.size(); ++i) keys.type("Q");
        CureRun run(keys.line("Q"));
        EXPECT_EQ(run.status, 0);
        const auto& screens = run.screensAtKeys();
        // Index 0 is the title card and indices 1 and 2 are the digit and its Enter, so index 3 is
        // the screen at the first page key.
        const std::size_t firstPage = 3;
        // There is one screen per page, then the menu at the first key of line("Q") and again at
        // its Enter.
        ASSERT_EQ(screens.size(), firstPage + topic.footers.size() + 2);
        for (std::size_t i = 0; i < topic.footers.size(); ++i) {
            const std::vector<std::string> rows = screenRows(screens[firstPage + i]);
            // Page numbers restart at 1 for each topic. Row 0 is the rule carrying the page
            // number, and row 21 is the box row that holds the footer prompt.
            EXPECT_EQ(rows[0].substr(rows[0].find(" PAGE ")),
                      " PAGE " + std::to_string(i + 1) + " ══════════════════════════════");
            EXPECT_EQ(rows[21], footerRow(topic.footers[i])) << "page " << i + 1;
        }
        EXPECT_EQ(screenRows(screens[firstPage + topic.footers.size()]), menuWithAnswer(""));
        // The final screen shows the "Q" echoed at the prompt, since the quit leaves the menu
        // standing.
        EXPECT_EQ(screenRows(run.console.screen()), menuWithAnswer("Q"));
        EXPECT_EQ(run.backend.beeps(), 0);
    }
}

TEST(CureSheet, TopicAfterTopicEachStartsOnItsFirstPage) {
    KeyScript keys;
    // Topic 6 has one page, so its single space returns to the menu.
    keys.type(" ").line("6").type(" ");
    // Topic 3 has four pages, and the four keys "xyzw" turn them all and return to the menu.
    keys.line("3").type("xyzw");
    keys.line("6").type(" ");
    CureRun run(keys.line("q"));
    EXPECT_EQ(run.status, 0);
    const auto& screens = run.screensAtKeys();
    // The counts are the title card, line "6", its page, line "3", its four pages, line "6", its
    // page and line "q": fifteen screens in all.
    ASSERT_EQ(screens.size(), 1 + 2 + 1 + 2 + 4 + 2 + 1 + 2u);
    // Indices 3 and 12 are the screens at the key read on topic 6's only page, the first and the
    // second time it is opened.
    EXPECT_EQ(screenRows(screens[3]), screenRows(screens[12])) << "the same page both times";
    // Index 6 is the first key read inside topic 3, which falls after the digit and Enter at
    // indices 4 and 5. Its title row shows the topic opened on its first page.
    EXPECT_EQ(screenRows(screens[6])[2], "                             ASTROLOGY \"CURE\"");
}

}  // namespace
}  // namespace curesheet
