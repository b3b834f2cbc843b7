/*
 * Defines the two-page hangover quiz and exports it as a PageSequence. Its 14 questions run 11 on
 * page 1 and 3 on page 2. Page 2 shows a countRow, not a scoreRow, before the advice text.
 */
#include "screenkit/framed_page.h"

namespace quizsheet {
namespace hangover {

using screenkit::blankRow;
using screenkit::countRow;
using screenkit::FramedPage;
using screenkit::heading;
using screenkit::PageRow;
using screenkit::PageSequence;
using screenkit::question;

// The heading is the first row here, with no blank row above it as on the cluster headache quiz's
// first page.
constexpr PageRow page1[] = {
    heading(31, "HANGOVER QUIZ"),
    blankRow,
    "The following questions concern many common symptoms associated",
    "with hangover.  Please answer each Y(yes) or N(no)",
    blankRow,
    "After a night of drinking do you experience:",
    blankRow,
    question("Severe headache?  >  "),
    question("Nausea or vomiting?  >  "),
    question("Fatigue?  >  "),
    question("Severe thirst?  >  "),
    question("A dry mouth?  >  "),
    question("Dizziness?  >  "),
    question("A depressed mood?  >  "),
    question("Shaking?  >  "),
    question("Guilt?  >  "),
    question("Anxiety?  >  "),
    question("Loss of appetite?  >  "),
};

// The advice below the countRow sets the severe-headache question apart from the other 13, and no
// row here checks that answer on its own. A majority of those 13 means at least 7 yes answers.
constexpr PageRow page2[] = {
    blankRow,
    question("Alternate hot and cold flashes?  >  "),
    question("General discomfort?  >  "),
    question("A burning sensation in stomach?  >  "),
    blankRow,
    countRow,
    blankRow,
    "If you have a severe headache the night after drinking and answer",
    "yes to the majority of the other questions, then you are suffering",
    "from a hangover. Nobody knows for sure why people get hangovers.",
    "Some people get severe ones and some get mild ones, while quite a",
    "few people get none at all, no matter how much they drink.",
    blankRow,
    "The medical profession offers no satisfactory cure for hangovers.",
    "Healers outside standard medicine have put forward a number of",
    "cures, though their effectiveness is doubtful; they are described",
    "in the section on cures. You might also consider giving up",
    "drinking altogether.",
};

constexpr FramedPage pages[] = {{page1}, {page2}};
// Checks both pages at compile time, so a page that fails isWellFormed stops the build.
static_assert(screenkit::isWellFormed(pages));

}  // namespace hangover

// Gives the sequence external linkage for quiz_chapter.cpp. Its constant initialization is
// enforced by constinit.
extern constinit const screenkit::PageSequence hangoverQuiz{hangover::pages};

}  // namespace quizsheet
