/*
 * Defines the two-page pseudo-migraine quiz and exports it as a PageSequence. Its 14 questions run
 * 9 on page 1 and 5 on page 2. On page 2 the 40% evaluation text sits above the scoreRow rather
 * than below it.
 */
#include "screenkit/framed_page.h"

namespace quizsheet {
namespace pseudoMigraine {

using screenkit::blankRow;
using screenkit::FramedPage;
using screenkit::heading;
using screenkit::highlighted;
using screenkit::PageRow;
using screenkit::PageSequence;
using screenkit::question;
using screenkit::scoreRow;

constexpr PageRow page1[] = {
    blankRow,
    heading(25, "PSEUDO-MIGRAINE QUIZ"),
    blankRow,
    "The following questions concern many common symptoms associated",
    "with pseudo-migraine.  Please answer each Y(yes) or N(no)",
    blankRow,
    "When you have a headache do you experience:",
    blankRow,
    question("Slurred speech?  >  "),
    question("Irritability and tension?  >  "),
    question("Change in mental state?  >  "),
    question("Lack of coordination?  >  "),
    question("Pain when you rise or sit?  >  "),
    question("Tiredness?  >  "),
    question("Violent vomiting?  >  "),
    question("Sudden worsening of headache pain?  >  "),
    question("Convulsions?  >  "),
};

// 40% of 14 questions is 5.6, so 6 yes answers reach the threshold and 5 (about 35.7%) do not. The
// evaluation's second row is made of three pieces, with only "may" passed through highlighted.
constexpr PageRow page2[] = {
    blankRow,
    question("Memory loss?  >  "),
    question("Pain when you cough?  >  "),
    question("Depression?  >  "),
    question("Ambivalence?  >  "),
    question("Hypersensitivity?  >  "),
    blankRow,
    "If you scored 40% or more on the quiz and have frequent, severe",
    {"headaches then you ", highlighted("may"), " have what is called psuedo-migraine. This"},
    "is a condition which may or may not be serious but it would be",
    "advisable to see a physician.",
    blankRow,
    scoreRow,
    blankRow,
    "Pseudo-migraine includes many conditions, among them brain tumors.",
    "Such tumors are rare, but you should take no chances and see a",
    "doctor.",
};

constexpr FramedPage pages[] = {{page1}, {page2}};
// Both pages are checked at compile time, and a failure stops the build.
static_assert(screenkit::isWellFormed(pages));

}  // namespace pseudoMigraine

// Has external linkage for the menu in quiz_chapter.cpp and is constant-initialized as constinit
// requires.
extern constinit const screenkit::PageSequence pseudoMigraineQuiz{pseudoMigraine::pages};

}  // namespace quizsheet
