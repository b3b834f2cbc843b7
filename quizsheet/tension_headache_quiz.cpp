#include "quizsheet/quiz.h"

namespace quizsheet {
namespace {

constexpr QuizItem page1[] = {
    blankRow,
    textRow("The following questions concern many common symptoms associated"),
    textRow("with tension-headaches. Please answer each Y(yes) or N(no)"),
    blankRow,
    textRow("When you have a headache do you experience:"),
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

constexpr QuizItem page2[] = {
    blankRow,
    textRow("If you scored 50% or more on the quiz and have frequent, dull"),
    textRow("headaches then the symptoms indicate that you are probably having"),
    textRow("tension headaches."),
    blankRow,
    scoreLine,
    blankRow,
    textRow("Tension headaches are no fun, but fortunately a number of good"),
    textRow("programs have proven effective in relieving them. You can read more"),
    textRow("about them in the section on cures, which follows this chapter of"),
    textRow("the series."),
    blankRow,
    textRow("Just one cautionary note: people get tension headaches for much the"),
    textRow("same reasons that others get the more severe cluster headaches. If"),
    textRow("you deal with your tension headaches now, you may avoid cluster"),
    textRow("headaches later on."),
};

constexpr QuizPage pages[] = {
    {.pageNumber = 1,
     .title = {.text = "TENSION-HEADACHE QUIZ", .row = 3, .column = 25},
     .items = page1},
    {.pageNumber = 2, .items = page2},
};

}  // namespace

constinit const Quiz tensionHeadacheQuiz{
    .choiceKey = "7",
    .questionCount = 10,
    .pages = pages,
};

}  // namespace quizsheet
