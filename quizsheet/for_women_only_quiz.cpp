/*
 * Defines the three-page "for women only" quiz and exports it as a PageSequence for the quiz menu.
 * Page 1 introduces it and asks the first 7 questions, and page 2 asks the remaining 17. Page 3
 * asks nothing and holds only the evaluation text around the score row, so the score row comes
 * after all 24 questions.
 */
#include "screenkit/framed_page.h"

namespace quizsheet {
namespace forWomenOnly {

using screenkit::blankRow;
using screenkit::FramedPage;
using screenkit::heading;
using screenkit::PageRow;
using screenkit::PageSequence;
using screenkit::question;
using screenkit::scoreRow;

// The first question stands alone above the lead-in line "In connection with your migraine
// headaches do you experience:". The six questions after that line read as symptoms under it, so a
// row inserted between them changes what they ask.
constexpr PageRow page1[] = {
    blankRow,
    heading(25, "QUIZ-- FOR WOMEN ONLY"),
    blankRow,
    "This quiz is for women who suffer from migraine headaches.  Please",
    "take that test first to see if you fit that pattern.",
    blankRow,
    "Please answer each Y(yes) or N(no)",
    blankRow,
    question("Do you get migraine headaches on a regular basis?  >  "),
    blankRow,
    "In connection with your migraine headaches do you experience:",
    blankRow,
    question("Altered emotions?  >  "),
    question("Depression?  >  "),
    question("A bloated feeling?  >  "),
    question("Pronounced mood changes?  >  "),
    question("Fatigue?  >  "),
    question("Cramps?  >  "),
};

// Carries on the symptom list begun on page1 with 17 more questions and no lead-in of its own.
// These prompts still depend on the lead-in line from the previous page for their meaning.
constexpr PageRow page2[] = {
    blankRow,
    question("Inquietude?  >  "),
    question("Edema (accumulation of fluid in tissues)?  >  "),
    question("Sudden weight gain?  >  "),
    question("Constipation?  >  "),
    question("Increase in appetite?  >  "),
    question("Nervousness?  >  "),
    question("Dysphoria (pathological anxiety or worry)?  >  "),
    question("Decreased sex drive?  >  "),
    question("Heart palpitations?  >  "),
    question("Tension?  >  "),
    question("Apprehension?  >  "),
    question("Tenderness in breasts?  >  "),
    question("Inability to concentrate?  >  "),
    question("Dysmenorrhea?  >  "),
    question("Change in conduct at work?  >  "),
    question("Change in social conduct?  >  "),
    question("General phlegmatism?  >  "),
};

// Starts with two blank rows and asks nothing. Against the 24 questions of pages 1 and 2, the 40%
// threshold is 9.6, so 10 yes answers reach it and 9 (37.5%) do not.
constexpr PageRow page3[] = {
    blankRow,
    blankRow,
    "If you scored 40% or more on the quiz, suffer from migraine and",
    "are of a child-bearing age, you probably have the pre-period or",
    "pre-menstrual syndrome.",
    blankRow,
    scoreRow,
    blankRow,
    "About 80% of all women of child-bearing age have the pre-period",
    "syndrome (PPS). For some of them its effects are minor; for others",
    "they are so severe that they cannot work or lead a normal family",
    "life. Any woman who has the symptoms of PPS should see her doctor",
    "about them.",
    blankRow,
    "Anyone with PPS might also look at the cures for migraine offered",
    "later in this series; a woman with PPS may well find some value in",
    "them.",
};

constexpr FramedPage pages[] = {{page1}, {page2}, {page3}};
// The build fails here if any of the three pages does not pass isWellFormed.
static_assert(screenkit::isWellFormed(pages));

}  // namespace forWomenOnly

// Uses extern for the linkage that quiz_chapter.cpp needs, and constinit so that the object is
// ready before the menu refers to it.
extern constinit const screenkit::PageSequence forWomenOnlyQuiz{forWomenOnly::pages};

}  // namespace quizsheet
