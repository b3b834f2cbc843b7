#include "quizsheet/quiz.h"

namespace quizsheet {
namespace {

using screenkit::highlightColours;
using screenkit::TextPiece;

constexpr QuizItem page1[] = {
    blankRow,
    textRow("The following questions concern many common symptoms associated"),
    textRow("with pseudo-migraine.  Please answer each Y(yes) or N(no)"),
    blankRow,
    textRow("When you have a headache do you experience:"),
    blankRow,
    question("Slurred speech?  >  "),
    question("Irritability and tension?  >  "),
    question("Change in mental state?  >  "),
    question("Lack of coordination?  >  "),
    question("Pain when you rise or sit?  >  "),
    question("Tiredness?  >  "),
    question("Violent vomiting?  >  "),
    question("Sudden worsening of headache pain?  >  "),
    question("Convulsions?  >  "),
};

constexpr TextPiece mayHavePseudoMigraine[] = {
    {"headaches then you "},
    {"may", highlightColours},
    {" have what is called psuedo-migraine. This"},
};

constexpr QuizItem page2[] = {
    question("Memory loss?  >  "),
    question("Pain when you cough?  >  "),
    question("Depression?  >  "),
    question("Ambivalence?  >  "),
    question("Hypersensitivity?  >  "),
    blankRow,
    textRow("If you scored 40% or more on the quiz and have frequent, severe"),
    textRow(mayHavePseudoMigraine),
    textRow("is a condition which may or may not be serious but it would be"),
    textRow("advisable to see a physician."),
    blankRow,
    scoreLine,
    blankRow,
    textRow("Pseudo-migraine includes many conditions, among them brain tumors."),
    textRow("Such tumors are rare, but you should take no chances and see a"),
    textRow("doctor."),
};

constexpr QuizPage pages[] = {
    {.pageNumber = 1,
     .title = {.text = "PSEUDO-MIGRAINE QUIZ", .row = 3, .column = 25},
     .items = page1},
    {.pageNumber = 2, .items = page2},
};

}  // namespace

constinit const Quiz pseudoMigraineQuiz{
    .choiceKey = "6",
    .questionCount = 14,
    .pages = pages,
};

}  // namespace quizsheet
