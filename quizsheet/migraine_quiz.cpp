/*
 * Defines the three-page migraine quiz and exports it as a PageSequence. Pages 1 and 2 hold its 23
 * questions, 11 and 12 of them. Page 2 closes with a countRow and an offer of an evaluation, and
 * page 3 gives the 20% threshold, the scoreRow and the advice to see a doctor. Of these quiz
 * files, it alone shows both a countRow and a scoreRow.
 */
#include "screenkit/framed_page.h"

namespace quizsheet {
namespace migraine {

using screenkit::blankRow;
using screenkit::countRow;
using screenkit::FramedPage;
using screenkit::heading;
using screenkit::highlighted;
using screenkit::PageRow;
using screenkit::PageSequence;
using screenkit::question;
using screenkit::scoreRow;

// Holds 11 questions after the heading and the lead-in line "When you have a headache do you
// experience:", which each prompt continues.
constexpr PageRow page1[] = {
    heading(31, "MIGRAINE QUIZ"),
    blankRow,
    "The following questions concern many common symptoms associated",
    "with migraine.  Please answer each Y(yes) or N(no)",
    blankRow,
    "When you have a headache do you experience:",
    blankRow,
    question("Irritability and tension?  >  "),
    question("Nausea or vomiting?  >  "),
    question("Double vision  >  "),
    question("Sensitivity to noise?  >  "),
    question("Sensitivity to light?  >  "),
    question("Feeling of Depression  >  "),
    question("An altered mood?  >  "),
    question("Exhaustion?  >  "),
    question("Weakness?  >  "),
    question("Tingling sensations?  >  "),
    question("Sensitivity to odors?  >  "),
};

// The closing question is plain text: no answer is read, and the evaluation on the next page
// follows whatever key is pressed.
constexpr PageRow page2[] = {
    blankRow,
    question("Trembling?  >  "),
    question("Dizziness?  >  "),
    question("Numbness?  >  "),
    question("Pain in neck?  >  "),
    question("Difficulty in speaking?  >  "),
    question("Changes in skin tone?  >  "),
    question("Pain in shoulders?  >  "),
    question("Spots in front of eyes?  >  "),
    question("Lack of appetite?  >  "),
    question("Pressure around eyes?  >  "),
    question("Dreamlike state?  >  "),
    question("Feeling of Desperation?  >  "),
    blankRow,
    countRow,
    blankRow,
    "Would you like an evaluation?",
};

// The 20% threshold over 23 questions is reached at 5 yes answers: 5 of 23 is about 21.7%, while 4
// is about 17.4%. The second text row is built from three pieces so that only the word "may" goes
// through highlighted.
constexpr PageRow page3[] = {
    blankRow,
    "If you scored 20% or more on the quiz and have frequent, severe",
    {"headaches then you ", highlighted("may"), " have migraine."},
    blankRow,
    scoreRow,
    blankRow,
    "In the following chapters, we will recommend steps that you can take",
    "towards a cure for migraine. Before you take any of them, however,",
    "you should have a general physical examination and describe your",
    "symptoms to your doctor. A doctor can tell migraine apart from",
    "pseudo-migraine: any condition whose traits resemble those of",
    "migraine. Pseudo-migraine may point to a serious illness, brain",
    "damage included, so it matters a great deal to know which of the",
    "two you have.",
    blankRow,
    "Play it safe: make sure that your complaint is migraine before you ",
    "seek specialized treatment.",
};

constexpr FramedPage pages[] = {{page1}, {page2}, {page3}};
// Stops the build if any of the three pages fails isWellFormed.
static_assert(screenkit::isWellFormed(pages));

}  // namespace migraine

// Uses extern so that quiz_chapter.cpp can link to it, and constinit so that it is
// constant-initialized before the menu reads it.
extern constinit const screenkit::PageSequence migraineQuiz{migraine::pages};

}  // namespace quizsheet
