/*
 * Holds the tension-headache quiz as two framed pages of fixed rows: ten yes-or-no questions, then
 * the evaluation with the score. The rows are built at compile time and checked there by
 * isWellFormed. The finished sequence is exported for the quiz table.
 */
#include "screenkit/framed_page.h"

namespace quizsheet {
namespace tensionHeadache {

using screenkit::blankRow;
using screenkit::FramedPage;
using screenkit::heading;
using screenkit::PageRow;
using screenkit::PageSequence;
using screenkit::question;
using screenkit::scoreRow;

// Eighteen rows fill screen rows 2 to 19, between the page label and the footer rule, as the
// tests' figure shows. The heading at column 25 has 24 blanks before it.
constexpr PageRow page1[] = {
    blankRow,
    heading(25, "TENSION-HEADACHE QUIZ"),
    blankRow,
    "The following questions concern many common symptoms associated",
    "with tension-headaches. Please answer each Y(yes) or N(no)",
    blankRow,
    "When you have a headache do you experience:",
    blankRow,
    question("Fatigue or strain in eye muscles?  >  "),
    question("Tightness in shoulder muscles?  >  "),
    question("Rigidity in neck muscles?  >  "),
    question("Uncomfortable scalp (rigidity or itching)?  >  "),
    question("A dull, steady headache?  >  "),
    question("Crackling of neck muscles ?  >  "),
    question("Irratibility?  >  "),
    question("A feeling of tightened nerves in head?  >  "),
    question("A feeling of mental strain?  >  "),
    question("Heightened sensitivity to light or noise?  >  "),
};

// scoreRow lands on screen row 8. The tests answer y, no, Yes, empty, n and then repeat, so four
// of the ten answers count as yes and the score is 40%.
constexpr PageRow page2[] = {
    blankRow,
    blankRow,
    "If you scored 50% or more on the quiz and have frequent, dull",
    "headaches then the symptoms indicate that you are probably having",
    "tension headaches.",
    blankRow,
    scoreRow,
    blankRow,
    "Tension headaches are no fun, but fortunately a number of good",
    "programs have proven effective in relieving them. You can read more",
    "about them in the section on cures, which follows this chapter of",
    "the series.",
    blankRow,
    "Just one cautionary note: people get tension headaches for much the",
    "same reasons that others get the more severe cluster headaches. If",
    "you deal with your tension headaches now, you may avoid cluster",
    "headaches later on.",
};

constexpr FramedPage pages[] = {{page1}, {page2}};
// A page that fails this check stops the build instead of showing up at run time.
static_assert(screenkit::isWellFormed(pages));

}  // namespace tensionHeadache

// extern gives this const namespace-scope object external linkage so the quiz table can name it.
// constinit makes the compiler prove it is constant-initialized, so it is ready before any dynamic
// initialization elsewhere.
extern constinit const screenkit::PageSequence tensionHeadacheQuiz{tensionHeadache::pages};

}  // namespace quizsheet
