/*
 * Defines the cluster headache quiz as two constant pages of rows and exports them as one
 * PageSequence for the quiz menu to open. The rows are plain strings, blank rows, a heading,
 * question prompts and, on the second page, the score row, all built at compile time.
 */
#include "screenkit/framed_page.h"

namespace quizsheet {
namespace clusterHeadache {

using screenkit::blankRow;
using screenkit::FramedPage;
using screenkit::heading;
using screenkit::PageRow;
using screenkit::PageSequence;
using screenkit::question;
using screenkit::scoreRow;

// Holds 11 of the quiz's 14 questions, and the other 3 open page2. Moving a question between the
// two pages keeps the total but shifts where the page break falls.
constexpr PageRow page1[] = {
    blankRow,
    heading(25, "CLUSTER HEADACHE QUIZ"),
    blankRow,
    "Please answer the following questions to help determine whether",
    "you are the typical cluster headache sufferer. Please answer each ",
    "Y(yes) or N(no).",
    blankRow,
    question("Are you a male?  >  "),
    question("Are you middle-aged?  >  "),
    question("Do you smoke?  >  "),
    question("Are you a heavy user of alcohol?  >  "),
    question("Are your headaches severe?  >  "),
    question("Is the headache pain toward the front of head?  >  "),
    question("Is headache pain usually on one side only?  >  "),
    question("When having headaches do you experience them daily?  >  "),
    question("Are there several months between attacks?  >  "),
    question("Does a headache wake you from your sleep?  >  "),
    question("Does pain usually last 1-3 hours?  >  "),
};

// The 50% threshold in the text applies to all 14 questions: 7 of 14 is exactly 50%, so 7 yes
// answers reach it and 6 (about 42.9%) do not.
constexpr PageRow page2[] = {
    blankRow,
    question("Are you a perfectionist?  >  "),
    question("Do you have a stressful occupation?  >  "),
    question("Are you a heavy coffee drinker?  >  "),
    blankRow,
    "A score of 50% or more indicates the strong possibility that you",
    "suffer from cluster headaches.",
    blankRow,
    scoreRow,
    blankRow,
    "It is assumed that cluster headaches are caused by a certain style of",
    "living, but this is only a hypothesis: the exact causes have not yet",
    "been found.",
    blankRow,
    "Cluster headaches are similar to migraine in their severity, but the",
    "two complaints differ in several ways. Chapter I, the introduction,",
    "compares cluster headache and migraine side by side.",
};

constexpr FramedPage pages[] = {{page1}, {page2}};
// A page list that fails isWellFormed stops the build instead of producing a broken screen at run
// time.
static_assert(screenkit::isWellFormed(pages));

}  // namespace clusterHeadache

// Without extern, a const object at namespace scope would have internal linkage, and the
// declaration in quiz_chapter.cpp could not link to it. Because of constinit, the build fails
// unless the object is constant-initialized, so it is set up before any dynamic initialization
// reads it through the menu.
extern constinit const screenkit::PageSequence clusterHeadacheQuiz{clusterHeadache::pages};

}  // namespace quizsheet
