/*
 * Tests MenuScreen by drawing a Menu made of title rows, two entries and footer rows into a
 * Console over a HeadlessBackend, whose KeyScript supplies the typed answers. Each test compares
 * the finished screen, or the screen captured at a given key read, against the expected page. The
 * tests check which entry choose returns, how the page and its colours look, how a quit key ends
 * the program through runProgram, and how a refused answer brings up the retry box and then a
 * fresh menu. One test covers the retry rule's row when the Menu asks for row 20.
 */
#include "screenkit/menu_screen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "screenkit/headless_backend.h"
#include "screenkit/program.h"
#include "screenkit/tests/screen_test_support.h"

namespace screenkit {
namespace {

// The first entry opens one page of one row and the second opens nothing; the tests only compare
// addresses, so these values just need to be distinct objects.
constexpr PageRow kFirstPage[] = {"the first entry's page"};
constexpr FramedPage kFirstPages[] = {{kFirstPage}};
constexpr PageSequence kFirstOpens{kFirstPages};
constexpr PageSequence kSecondOpens{};

constexpr PageRow kTitle[] = {blankRow, heading(30, "A MENU"), blankRow};
// The second entry's line is split so that only "SECOND" takes the highlight; on row 6 that covers
// columns 7 to 12.
constexpr MenuEntry kEntries[] = {
    {.key = "1", .line = " (1)  FIRST", .opens = kFirstOpens},
    {.key = "2", .line = {" (2)  ", highlighted("SECOND")}, .opens = kSecondOpens},
};
constexpr PageRow kFoot[] = {" (Q)  QUIT MENU", blankRow};

constexpr Menu menu(bool retryRuleAtRow20) {
    return {.rowsAbove = kTitle,
            .entries = kEntries,
            .rowsBelow = kFoot,
            .retryRuleAtRow20 = retryRuleAtRow20};
}
static_assert(promptRowOf(menu(false)) == 9);

struct MenuRun {
    // The members are built in declaration order, so backend exists before console takes it.
    explicit MenuRun(const KeyScript& keys, bool retryRuleAtRow20 = false)
        : backend(keys), console(backend), shownMenu(menu(retryRuleAtRow20)) {}

    // The key of the entry chosen.
    std::string choose() { return std::string(MenuScreen(console, shownMenu).choose().key); }

    HeadlessBackend backend;
    Console console;
    Menu shownMenu;
};

// The prompt row is left open so that menuWithAnswer can append the typed answer to it.
constexpr std::string_view kMenuFigure = R"(
════════════════════════════════ PAGE 1 ══════════════════════════════

                             A MENU

 (1)  FIRST
 (2)  SECOND
 (Q)  QUIT MENU

Number ?     >>)";

// The menu as drawn, with the answer after the prompt.
std::vector<std::string> menuWithAnswer(std::string_view answer) {
    return testing::rowsOfFigure(std::string(kMenuFigure) + std::string(answer));
}

// Comparing addresses shows that choose returns a reference into kEntries itself, not a copy.
TEST(MenuScreen, ChoosingReturnsTheEntryItself) {
    for (const MenuEntry& entry : kEntries) {
        MenuRun run(KeyScript().line(entry.key));
        const MenuEntry& chosen = MenuScreen(run.console, run.shownMenu).choose();
        EXPECT_EQ(&chosen, &entry);
        EXPECT_EQ(&chosen.opens, &entry.opens);
    }
}

TEST(MenuScreen, DrawsPageOneAndReturnsTheChosenKey) {
    MenuRun run(KeyScript().line("2"));
    EXPECT_EQ(run.choose(), "2");
    EXPECT_EQ(screenRows(run.console.screen()), menuWithAnswer("2"));
    EXPECT_EQ(run.console.screen().cell(6, 7).colour, highlightColours);
    EXPECT_EQ(run.console.screen().cell(6, 13).colour, normalColours);
    // The answer's line end takes the cursor from row 9 to 10, and the blank row after it takes it
    // to 11.
    EXPECT_EQ(run.console.screen().cursorRow(), 11) << "a blank row follows the answer";
}

TEST(MenuScreen, QuitEndsTheProgramLeavingTheMenu) {
    // The upper and lower case quit keys are both accepted, and runProgram must end with status 0
    // without choose ever returning.
    for (const char* quit : {"Q", "q"}) {
        HeadlessBackend backend(KeyScript().line(quit));
        Console console(backend);
        const int status = runProgram(console, [](Console& c) {
            MenuScreen(c, menu(false)).choose();
            ADD_FAILURE() << "quit must not return";
        });
        EXPECT_EQ(status, 0);
        // Index 8 is the prompt row 9, which still shows the quit key as typed.
        EXPECT_EQ(screenRows(console.screen())[8], std::string("Number ?     >>") + quit);
        EXPECT_EQ(console.screen().cursorRow(), 11);
    }
}

TEST(MenuScreen, RefusedAnswersGetTheRetryBoxThenTheMenuAnew) {
    // The refused answers are an empty line, padding on either side, a leading zero, a trailing
    // dot, numbers outside the entries, a padded Q and whole words; each gives exactly one beep.
    for (const char* answer : {"", " 1", "1 ", "01", "1.", "0", "3", "Q ", "QUIT", "quit"}) {
        MenuRun run(KeyScript().line(answer).type("q").line("1"));
        EXPECT_EQ(run.choose(), "1") << '"' << answer << '"';
        EXPECT_EQ(run.backend.beeps(), 1) << '"' << answer << '"';
        // The key after the retry message is the one that follows the answer and its Enter.
        const auto retry = screenRows(run.backend.screensAtKeys()[std::strlen(answer) + 1]);
        // The refused answer stays on the prompt row, row 10 is blank and the rule goes on row 11.
        EXPECT_EQ(retry[8], menuWithAnswer(answer)[8]);
        EXPECT_EQ(retry[9], "");
        EXPECT_EQ(retry[10], testing::doubleRule(70)) << "the rule goes where the cursor stands";
        // Row 20 stays blank and the message sits in the box on row 22.
        EXPECT_EQ(retry[19], "");
        EXPECT_EQ(retry[21],
                  "║   P L E A S E  T R Y  A G A I N                                    ║");
        EXPECT_EQ(screenRows(run.console.screen()), menuWithAnswer("1"))
            << "the key after the retry message is never looked at; the menu is drawn anew";
    }
}

TEST(MenuScreen, RetryRuleOnRow20CoversTheRowsBelowTheMenu) {
    // The keys read are 'x' at index 0, Enter at 1 and '1' at 2, so index 2 is the screen under
    // the retry message.
    MenuRun run(KeyScript().line("x").type("1").line("2"), /*retryRuleAtRow20=*/true);
    EXPECT_EQ(run.choose(), "2");
    const auto retry = screenRows(run.backend.screensAtKeys()[2]);
    EXPECT_EQ(retry[10], "");
    EXPECT_EQ(retry[19], testing::doubleRule(70));
    // The box corner takes three bytes in UTF-8, which is why three bytes are compared.
    EXPECT_EQ(retry[20].substr(0, 3), "╔");
}

// The prompt takes 15 columns, so 65 sevens fill row 9 up to column 80 and the other 5 wrap onto
// row 10. The blank row is then 11 and the rule moves down to row 12.
TEST(MenuScreen, ALongAnswerWrapsAndMovesTheRetryRuleDown) {
    const std::string answer(70, '7');
    MenuRun run(KeyScript().line(answer).type(" ").line("1"));
    run.choose();
    const auto retry = screenRows(run.backend.screensAtKeys()[answer.size() + 1]);
    EXPECT_EQ(retry[8], "Number ?     >>" + answer.substr(0, 65));
    EXPECT_EQ(retry[9], answer.substr(65));
    EXPECT_EQ(retry[10], "");
    EXPECT_EQ(retry[11], testing::doubleRule(70));
}

}  // namespace
}  // namespace screenkit
