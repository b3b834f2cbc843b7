/*
 * Defines the three-page low blood sugar quiz as constant row arrays and exports them as one
 * PageSequence. Pages 1 and 2 ask 10 and 12 questions, 22 in all. Page 2 ends with a countRow and
 * the 50% and 75% guidance. Page 3 gives only diet advice and asks nothing.
 */
#include "screenkit/framed_page.h"

namespace quizsheet {
namespace lowBloodSugar {

using screenkit::blankRow;
using screenkit::countRow;
using screenkit::FramedPage;
using screenkit::heading;
using screenkit::PageRow;
using screenkit::PageSequence;
using screenkit::question;

// The lead-in "Do you regularly experience" is a plain row, and each of the 10 questions below
// reads as its continuation. None of the questions refers to another, so they can be reordered
// without other changes.
constexpr PageRow page1[] = {
    heading(26, "LOW BLOOD SUGAR QUIZ"),
    blankRow,
    "The following questions concern many common symptoms associated",
    "with low blood sugar. Low blood sugar is popularly believed to be",
    "the cause of many headaches. Please answer each Y(yes) or N(no).",
    blankRow,
    "Do you regularly experience ",
    blankRow,
    question("Inability to sleep properly?  >  "),
    question("Indigestion?  >  "),
    question("Drowsiness after meals?  >  "),
    question("Forgetfulness?  >  "),
    question("A feeling of depression?  >  "),
    question("Stress?  >  "),
    question("Inability to concentrate?  >  "),
    question("General malaise?  >  "),
    question("A feeling of hopelessness?  >  "),
    question("Headaches?  >  "),
};

// The thresholds are taken over all 22 questions. Over 50% means 12 or more yes answers, since 11
// is exactly 50%. Over 75% means 17 or more, since 16 is about 72.7% and 17 about 77.3%.
constexpr PageRow page2[] = {
    blankRow,
    question("The shakes?  >  "),
    question("Cramps?  >  "),
    question("Unusually strong appetite?  >  "),
    question("Blurred vision?  >  "),
    question("A feeling of boredom?  >  "),
    question("A craving for candy or other sweets?  >  "),
    question("Moodiness?  >  "),
    question("A special fondness for alcohol?  >  "),
    question("Lack of energy?  >  "),
    question("Cold feet?  >  "),
    question("Hot flashes?  >  "),
    question("Sore gums?  >  "),
    blankRow,
    countRow,
    blankRow,
    "If you scored over 50% on this quiz, you may have low blood sugar",
    "and if you scored over 75% you should definitely see your doctor.",
};

// Holds no question, count row or score row, so it is pure text shown after the count. It has 18
// rows, which isWellFormed checks together with the other two pages.
constexpr PageRow page3[] = {
    blankRow,
    "Low blood sugar seems to be very common, if we are to believe the",
    "popular magazines, and they claim that the cure is a change of diet.",
    "The foods they recommend are:",
    blankRow,
    "fruits, green vegetables, potatoes, bread, pasta (spaghetti, noodles),",
    "cereals, meat, poultry, fish, nuts, cheese, milk, beans, and almost",
    "any other food that is low in sugar.",
    blankRow,
    "The foods to avoid:",
    blankRow,
    "candy, cookies, pastry, ice cream, sweetened canned fruit, jelly, jam,",
    "puddings, and any other food with a high sugar content.",
    blankRow,
    "The theory is that sugar delivers energy faster than the body can",
    "absorb it, so foods that release their energy slowly, such as",
    "carbohydrates, are preferable. The theory is unproven, but cutting",
    "back on sugar has many benefits.",
};

constexpr FramedPage pages[] = {{page1}, {page2}, {page3}};
// Fails the build if any of the three pages does not pass isWellFormed.
static_assert(screenkit::isWellFormed(pages));

}  // namespace lowBloodSugar

// External linkage lets quiz_chapter.cpp name this sequence, and constinit requires it to be
// constant-initialized.
extern constinit const screenkit::PageSequence lowBloodSugarQuiz{lowBloodSugar::pages};

}  // namespace quizsheet
