#include "quizsheet/quiz.h"

namespace quizsheet {
namespace {

using screenkit::highlightColours;
using screenkit::TextPiece;

constexpr QuizItem page1[] = {
    blankRow,
    textRow("The following questions concern many common symptoms associated"),
    textRow("with migraine.  Please answer each Y(yes) or N(no)"),
    blankRow,
    textRow("When you have a headache do you experience:"),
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
constexpr QuizItem page2[] = {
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
    countLine,
    blankRow,
    textRow("Would you like an evaluation?"),
};

constexpr TextPiece mayHaveMigraine[] = {
    {"headaches then you "},
    {"may", highlightColours},
    {" have migraine."},
};

constexpr QuizItem page3[] = {
    textRow("If you scored 20% or more on the quiz and have frequent, severe"),
    textRow(mayHaveMigraine),
    blankRow,
    scoreLine,
    blankRow,
    textRow("In the following chapters, we will recommend steps that you can take"),
    textRow("towards a cure for migraine. Before you take any of them, however,"),
    textRow("you should have a general physical examination and describe your"),
    textRow("symptoms to your doctor. A doctor can tell migraine apart from"),
    textRow("pseudo-migraine: any condition whose traits resemble those of"),
    textRow("migraine. Pseudo-migraine may point to a serious illness, brain"),
    textRow("damage included, so it matters a great deal to know which of the"),
    textRow("two you have."),
    blankRow,
    textRow("Play it safe: make sure that your complaint is migraine before you "),
    textRow("seek specialized treatment."),
};

constexpr QuizPage pages[] = {
    {.pageNumber = 1, .title = {.text = "MIGRAINE QUIZ", .row = 2, .column = 31}, .items = page1},
    {.pageNumber = 2, .items = page2},
    {.pageNumber = 3, .items = page3},
};

}  // namespace

constinit const Quiz migraineQuiz{
    .choiceKey = "5",
    .questionCount = 23,
    .countText = "out of 23 questions.  That comes out to ",
    .pages = pages,
};

}  // namespace quizsheet
