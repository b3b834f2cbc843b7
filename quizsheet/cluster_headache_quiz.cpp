#include "quizsheet/quiz.h"

namespace quizsheet {
namespace {

constexpr QuizItem page1[] = {
    blankRow,
    textRow("Please answer the following questions to help determine whether"),
    textRow("you are the typical cluster headache sufferer. Please answer each "),
    textRow("Y(yes) or N(no)."),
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

constexpr QuizItem page2[] = {
    question("Are you a perfectionist?  >  "),
    question("Do you have a stressful occupation?  >  "),
    question("Are you a heavy coffee drinker?  >  "),
    blankRow,
    textRow("A score of 50% or more indicates the strong possibility that you"),
    textRow("suffer from cluster headaches."),
    blankRow,
    scoreLine,
    blankRow,
    textRow("It is assumed that cluster headaches are caused by a certain style of"),
    textRow("living, but this is only a hypothesis: the exact causes have not yet"),
    textRow("been found."),
    blankRow,
    textRow("Cluster headaches are similar to migraine in their severity, but the"),
    textRow("two complaints differ in several ways. Chapter I, the introduction,"),
    textRow("compares cluster headache and migraine side by side."),
};

constexpr QuizPage pages[] = {
    {.pageNumber = 1,
     .title = {.text = "CLUSTER HEADACHE QUIZ", .row = 3, .column = 25},
     .items = page1},
    {.pageNumber = 2, .items = page2},
};

}  // namespace

constinit const Quiz clusterHeadacheQuiz{
    .choiceKey = "1",
    .questionCount = 14,
    .pages = pages,
};

}  // namespace quizsheet
