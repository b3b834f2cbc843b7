#include "quizsheet/quiz.h"

namespace quizsheet {
namespace {

constexpr QuizItem page1[] = {
    blankRow,
    textRow("The following questions concern many common symptoms associated"),
    textRow("with hangover.  Please answer each Y(yes) or N(no)"),
    blankRow,
    textRow("After a night of drinking do you experience:"),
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

constexpr QuizItem page2[] = {
    question("Alternate hot and cold flashes?  >  "),
    question("General discomfort?  >  "),
    question("A burning sensation in stomach?  >  "),
    blankRow,
    countLine,
    blankRow,
    textRow("If you have a severe headache the night after drinking and answer"),
    textRow("yes to the majority of the other questions, then you are suffering"),
    textRow("from a hangover. Nobody knows for sure why people get hangovers."),
    textRow("Some people get severe ones and some get mild ones, while quite a"),
    textRow("few people get none at all, no matter how much they drink."),
    blankRow,
    textRow("The medical profession offers no satisfactory cure for hangovers."),
    textRow("Healers outside standard medicine have put forward a number of"),
    textRow("cures, though their effectiveness is doubtful; they are described"),
    textRow("in the section on cures. You might also consider giving up"),
    textRow("drinking altogether."),
};

constexpr QuizPage pages[] = {
    {.pageNumber = 1, .title = {.text = "HANGOVER QUIZ", .row = 2, .column = 31}, .items = page1},
    {.pageNumber = 2, .items = page2},
};

}  // namespace

constinit const Quiz hangoverQuiz{
    .choiceKey = "3",
    .questionCount = 14,
    .countText = "out of 14 questions.  That comes out to ",
    .pages = pages,
};

}  // namespace quizsheet
