/*
 * Follows single quizzes from the menu to their results: the first page with the answers as typed,
 * and the result lines at their rows for various numbers of yes answers. It also checks the lone
 * highlighted "may" and each quiz's labels, footers and return to the menu. Finally it checks that
 * a repeated quiz counts afresh and that an overlong answer wraps. Key scripts come from takeQuiz,
 * and the checks read the page screens and key-time screens recorded by QuizSheetRun.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quizsheet/tests/quiz_test_support.h"

namespace quizsheet {
namespace {

using screenkit::KeyScript;
using screenkit::ScreenModel;
using screenkit::screenRows;
using screenkit::testing::rowsOfFigure;
using testing::quizMenuRows;
using testing::QuizSheetRun;
using testing::repeated;
using testing::shapeOf;
using testing::takeQuiz;

// The answers of the cluster headache figure: five of them count as yes.
const std::vector<std::string> clusterFigureAnswers = {"y", "yes", "n", "no",  "Y", "",
                                                       "N", "y",   "n", "yes", "n"};

// A double rule of `length` characters as the screen rows show it.
std::string rule(int length) {
    std::string text;
    // Each character is a whole "═", so rule(32) + " PAGE 1 " + rule(30) spans 32 + 8 + 30 = 70
    // columns, the width of the footer's rule(70).
    for (int i = 0; i < length; ++i) text += "═";
    return text;
}

// Presses a space at the title card and appends the quiz's keys, but no quit key. Tests built on
// it read page screens only and never check the run's status.
KeyScript quizFromMenu(std::string_view choiceKey, const std::vector<std::string>& answers) {
    KeyScript script;
    script.type(" ");
    takeQuiz(script, choiceKey, shapeOf(choiceKey).questionsPerPage, answers);
    return script;
}

TEST(QuizRun, ClusterHeadachePageOneShowsTheAnswersAsTyped) {
    // Only page 1's eleven answers are given to a quiz of fourteen questions, and only page 1 is
    // checked.
    QuizSheetRun run(quizFromMenu("1", clusterFigureAnswers));
    const std::vector<ScreenModel> pages = run.pageScreens();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(screenRows(pages[0]), rowsOfFigure(R"(
════════════════════════════════ PAGE 1 ══════════════════════════════

                        CLUSTER HEADACHE QUIZ

Please answer the following questions to help determine whether
you are the typical cluster headache sufferer. Please answer each
Y(yes) or N(no).

Are you a male?  >  y
Are you middle-aged?  >  yes
Do you smoke?  >  n
Are you a heavy user of alcohol?  >  no
Are your headaches severe?  >  Y
Is the headache pain toward the front of head?  >
Is headache pain usually on one side only?  >  N
When having headaches do you experience them daily?  >  y
Are there several months between attacks?  >  n
Does a headache wake you from your sleep?  >  yes
Does pain usually last 1-3 hours?  >  n
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)"));
    // Every cell of page 1 keeps the normal colours, because this quiz has no highlighted word.
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(pages[0].cell(row, column).colour, screenkit::normalColours)
                << "row " << row << ", column " << column;
        }
    }
}

// page indexes pageScreens() from 0, row is 1-based and read through screenRows at row - 1, and
// text is the whole row as compared.
struct ResultRow {
    std::size_t page;  // 0 for the first page shown
    int row;
    std::string_view text;
};

TEST(QuizRun, ResultLinesShowTheShareOfYesAnswersAtTheirRows) {
    struct Case {
        std::string_view name;
        std::string_view choiceKey;
        std::vector<std::string> answers;
        std::vector<ResultRow> rows;
    };
    std::vector<std::string> clusterAnswers = clusterFigureAnswers;
    // The three added answers make 14, one per question: 6 yes over 14 is 42.9%, shown as 43%.
    clusterAnswers.insert(clusterAnswers.end(), {"y", "n", "n"});
    // Fewer answers than questions still score over all the questions: 7 of 14 gives 50%, 3 of 24
    // gives 12.5% shown as 13%, and 11 "yeah" of 23 gives 47.8% shown as 48%. The percentage is
    // right-aligned in three places, as "  0%" and "100%" show.
    const Case cases[] = {
        {"cluster headache, the figure's answers",
         "1",
         clusterAnswers,
         {{1, 10, "You scored  43%."}}},
        {"cluster headache, the first seven yes",
         "1",
         repeated("yes", 7),
         {{1, 10, "You scored  50%."}}},
        {"for women only, three yes", "2", repeated("y", 3), {{2, 8, "You scored  13%."}}},
        {"hangover, all yes",
         "3",
         repeated("Y", 14),
         {{1, 7, "You answered yes to 14 out of 14 questions.  That comes out to 100%."}}},
        {"low blood sugar, no yes",
         "4",
         repeated("no", 22),
         {{1, 16, "You answered yes to 0 out of 22 questions.  That comes out to   0%."}}},
        {"migraine, eleven yes",
         "5",
         repeated("yeah", 11),
         {{1, 16, "You answered yes to 11 out of 23 questions.  That comes out to  48%."},
          {2, 6, "You scored  48%."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        QuizSheetRun run(quizFromMenu(c.choiceKey, c.answers));
        const std::vector<ScreenModel> pages = run.pageScreens();
        for (const ResultRow& expected : c.rows) {
            // ASSERT stops the case before it indexes past the recorded pages.
            ASSERT_LT(expected.page, pages.size());
            EXPECT_EQ(screenRows(pages[expected.page])[expected.row - 1], expected.text);
        }
    }
}

// Only the word "may" is blue; the rest of its row and of the page stays in normal colours.
TEST(QuizRun, HighlightedMayIsTheOnlyColouredWord) {
    struct Case {
        std::string_view choiceKey;
        std::size_t page;
        int row;
        std::string_view text;
    };
    const Case cases[] = {
        {"5", 2, 4, "headaches then you may have migraine."},
        {"6", 1, 10, "headaches then you may have what is called psuedo-migraine. This"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quiz " + std::string(c.choiceKey));
        // No answers at all, yet the threshold sentence with "may" is still shown on its page.
        QuizSheetRun run(quizFromMenu(c.choiceKey, {}));
        const std::vector<ScreenModel> pages = run.pageScreens();
        ASSERT_LT(c.page, pages.size());
        const ScreenModel& page = pages[c.page];
        EXPECT_EQ(screenRows(page)[c.row - 1], c.text);
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                // Columns 20 to 22 hold "may", after the 19 characters of "headaches then you ".
                const bool may = row == c.row && column >= 20 && column <= 22;
                EXPECT_EQ(page.cell(row, column).colour,
                          may ? screenkit::highlightColours : screenkit::normalColours)
                    << "row " << row << ", column " << column;
            }
        }
    }
}

// Each quiz from the menu to its result and back: pages with their labels and footers, the
// title on page 1, the result of all yes answers, then the menu anew. The keys at the title
// card and the footers are "Q", which only moves on.
TEST(QuizRun, EveryQuizRunsFromTheMenuToItsResultAndBack) {
    struct Case {
        std::string_view choiceKey;
        int titleRow;
        std::string_view titleRowText;
        std::vector<ResultRow> results;
    };
    // titleRow is 2 for hangover, low blood sugar and migraine, whose pages have no blank row
    // above the heading, and 3 for the other quizzes.
    const Case cases[] = {
        {"1", 3, "                        CLUSTER HEADACHE QUIZ", {{1, 10, "You scored 100%."}}},
        {"2", 3, "                        QUIZ-- FOR WOMEN ONLY", {{2, 8, "You scored 100%."}}},
        {"3",
         2,
         "                              HANGOVER QUIZ",
         {{1, 7, "You answered yes to 14 out of 14 questions.  That comes out to 100%."}}},
        {"4",
         2,
         "                         LOW BLOOD SUGAR QUIZ",
         {{1, 16, "You answered yes to 22 out of 22 questions.  That comes out to 100%."}}},
        {"5",
         2,
         "                              MIGRAINE QUIZ",
         {{1, 16, "You answered yes to 23 out of 23 questions.  That comes out to 100%."},
          {2, 6, "You scored 100%."}}},
        {"6", 3, "                        PSEUDO-MIGRAINE QUIZ", {{1, 14, "You scored 100%."}}},
        {"7", 3, "                        TENSION-HEADACHE QUIZ", {{1, 8, "You scored 100%."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quiz " + std::string(c.choiceKey));
        const std::vector<int>& questionsPerPage = shapeOf(c.choiceKey).questionsPerPage;
        KeyScript script;
        script.type("Q");
        // Thirty yes answers outnumber the longest quiz's 24 questions, so every result is 100%.
        takeQuiz(script, c.choiceKey, questionsPerPage, repeated("y", 30));
        script.line("q");
        QuizSheetRun run(script);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.backend.beeps(), 0);

        const std::vector<ScreenModel> pages = run.pageScreens();
        // questionsPerPage has one entry per page, so its size is the page count.
        ASSERT_EQ(pages.size(), questionsPerPage.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::vector<std::string> rows = screenRows(pages[p]);
            // Row 1 carries the page label and row 22 the middle line of the footer box. Only the
            // last page's footer returns to the menu.
            EXPECT_EQ(rows[0], rule(32) + " PAGE " + std::to_string(p + 1) + " " + rule(30));
            const bool last = p + 1 == pages.size();
            EXPECT_EQ(
                rows[21],
                last ? "║   PRESS ANY KEY TO RETURN TO MENU                                  ║"
                     : "║   PRESS ANY KEY TO CONTINUE                                        ║");
        }
        EXPECT_EQ(screenRows(pages[0])[c.titleRow - 1], c.titleRowText);
        for (const ResultRow& expected : c.results) {
            EXPECT_EQ(screenRows(pages[expected.page])[expected.row - 1], expected.text);
        }
        const auto& screens = run.backend.screensAtKeys();
        ASSERT_GE(screens.size(), 2u);
        // line("q") reads two keys, q and then Enter. The screen at the q is the menu just drawn,
        // before anything is typed.
        EXPECT_EQ(screenRows(screens[screens.size() - 2]), quizMenuRows())
            << "the menu is drawn anew after the last page";
        EXPECT_EQ(screenRows(run.console.screen()), quizMenuRows("q"));
    }
}

TEST(QuizRun, TheSameQuizTwiceCountsOnlyEachRunsOwnAnswers) {
    KeyScript script;
    script.type(" ");
    // Two runs of the 14-question hangover quiz give four page screens. The result sits on row 7
    // of each run's second page, at indices 1 and 3.
    takeQuiz(script, "3", shapeOf("3").questionsPerPage, repeated("y", 14));
    takeQuiz(script, "3", shapeOf("3").questionsPerPage, repeated("y", 5));
    script.line("q");
    QuizSheetRun run(script);
    const std::vector<ScreenModel> pages = run.pageScreens();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(screenRows(pages[1])[6],
              "You answered yes to 14 out of 14 questions.  That comes out to 100%.");
    // The second run's own 5 of 14, 35.7% shown as 36%, shows that the first run's yes answers are
    // not carried over.
    EXPECT_EQ(screenRows(pages[3])[6],
              "You answered yes to 5 out of 14 questions.  That comes out to  36%.");
}

// An answer that wraps pushes the rows below it down; the last question lands on row 20 under
// the footer rule and still counts.
TEST(QuizRun, AWrappedAnswerPushesTheLastQuestionUnderTheFooterRule) {
    std::vector<std::string> answers = repeated("y", 14);
    // The answer is 80 characters long. After the 20 characters of "Are you a male?  >  ", the row
    // holds "y" and 59 x, and the remaining 20 x wrap onto row 10.
    answers[0] = "y" + std::string(79, 'x');
    QuizSheetRun run(quizFromMenu("1", answers));
    const std::vector<ScreenModel> pages = run.pageScreens();
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> rows = screenRows(pages[0]);
    EXPECT_EQ(rows[8], "Are you a male?  >  y" + std::string(59, 'x'));
    EXPECT_EQ(rows[9], std::string(20, 'x'));
    // Each question below moves down one row, so the tenth lands on row 19 and the eleventh on row
    // 20, where the footer rule covers it.
    EXPECT_EQ(rows[18], "Does a headache wake you from your sleep?  >  y");
    EXPECT_EQ(rows[19], rule(70));
    // The result is 14 of 14, or 100%: the 80-character answer begins with y and counts as yes.
    EXPECT_EQ(screenRows(pages[1])[9], "You scored 100%.");
}

}  // namespace
}  // namespace quizsheet
