/*
 * Builds the chapter's quiz menu and runs it. runQuizSheet shows a title card for chapter 2 and
 * then hands the console to runMenu, with a menu made of constant rows above, seven entries and
 * rows below. Each entry pairs a key typed at the menu with the PageSequence it opens, and those
 * sequences are defined in the separate quiz files.
 */
#include "quizsheet/quiz_chapter.h"

#include "screenkit/framed_page.h"

namespace quizsheet {

using screenkit::blankRow;
using screenkit::heading;
using screenkit::MenuEntry;
using screenkit::PageRow;
using screenkit::PageSequence;

// The quizzes. To add one: write its pages in a file of its own that defines its
// PageSequence, declare it here and give it an entry in the menu below.
extern const PageSequence clusterHeadacheQuiz;
extern const PageSequence forWomenOnlyQuiz;
extern const PageSequence hangoverQuiz;
extern const PageSequence lowBloodSugarQuiz;
extern const PageSequence migraineQuiz;
extern const PageSequence pseudoMigraineQuiz;
extern const PageSequence tensionHeadacheQuiz;

namespace {

constexpr PageRow menuTitle[] = {blankRow, heading(33, "QUIZ MENU"), blankRow};

// Keys are the strings "1" to "7", and each line shows the same number. A new entry therefore
// needs its key and the number in its line kept in step.
constexpr MenuEntry menuEntries[] = {
    {.key = "1", .line = " (1)  CLUSTER HEADACHE QUIZ", .opens = clusterHeadacheQuiz},
    {.key = "2", .line = " (2)  FOR WOMEN ONLY QUIZ", .opens = forWomenOnlyQuiz},
    {.key = "3", .line = " (3)  HANGOVER QUIZ", .opens = hangoverQuiz},
    {.key = "4", .line = " (4)  LOW BLOOD SUGAR QUIZ", .opens = lowBloodSugarQuiz},
    {.key = "5", .line = " (5)  MIGRAINE QUIZ", .opens = migraineQuiz},
    {.key = "6", .line = " (6)  PSEUDO-MIGRAINE QUIZ", .opens = pseudoMigraineQuiz},
    {.key = "7", .line = " (7)  TENSION HEADACHE QUIZ", .opens = tensionHeadacheQuiz},
};

// The Q row is plain text, not a MenuEntry, so it opens no page sequence.
constexpr PageRow menuFoot[] = {
    " (Q)  QUIT MENU",    blankRow, "Please enter number for information on a particular ailment",
    "or Q to quit menu.", blankRow,
};

}  // namespace

constexpr screenkit::TitleCard quizTitleCard{
    .frontChapter = 2,
    .frontLabel = " QUIZ MENU ",
    .frontLabelColumn = 24,
};

constexpr screenkit::Menu quizMenu{
    .rowsAbove = menuTitle,
    .entries = menuEntries,
    .rowsBelow = menuFoot,
    .retryRuleAtRow20 = false,
};

void runQuizSheet(screenkit::Console& console) {
    // The card comes first, and runMenu is called only after showTitleCard returns.
    screenkit::showTitleCard(console, quizTitleCard);
    screenkit::runMenu(console, quizMenu);
}

}  // namespace quizsheet
