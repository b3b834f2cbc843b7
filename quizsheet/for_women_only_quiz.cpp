#include "quizsheet/quiz.h"

namespace quizsheet {
namespace {

constexpr QuizItem page1[] = {
    blankRow,
    textRow("This quiz is for women who suffer from migraine headaches.  Please"),
    textRow("take that test first to see if you fit that pattern."),
    blankRow,
    textRow("Please answer each Y(yes) or N(no)"),
    blankRow,
    question("Do you get migraine headaches on a regular basis?  >  "),
    blankRow,
    textRow("In connection with your migraine headaches do you experience:"),
    blankRow,
    question("Altered emotions?  >  "),
    question("Depression?  >  "),
    question("A bloated feeling?  >  "),
    question("Pronounced mood changes?  >  "),
    question("Fatigue?  >  "),
    question("Cramps?  >  "),
};

constexpr QuizItem page2[] = {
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

constexpr QuizItem page3[] = {
    blankRow,
    textRow("If you scored 40% or more on the quiz, suffer from migraine and"),
    textRow("are of a child-bearing age, you probably have the pre-period or"),
    textRow("pre-menstrual syndrome."),
    blankRow,
    scoreLine,
    blankRow,
    textRow("About 80% of all women of child-bearing age have the pre-period"),
    textRow("syndrome (PPS). For some of them its effects are minor; for others"),
    textRow("they are so severe that they cannot work or lead a normal family"),
    textRow("life. Any woman who has the symptoms of PPS should see her doctor"),
    textRow("about them."),
    blankRow,
    textRow("Anyone with PPS might also look at the cures for migraine offered"),
    textRow("later in this series; a woman with PPS may well find some value in"),
    textRow("them."),
};

constexpr QuizPage pages[] = {
    {.pageNumber = 1,
     .title = {.text = "QUIZ-- FOR WOMEN ONLY", .row = 3, .column = 25},
     .items = page1},
    {.pageNumber = 2, .items = page2},
    {.pageNumber = 3, .items = page3},
};

}  // namespace

constinit const Quiz forWomenOnlyQuiz{
    .choiceKey = "2",
    .questionCount = 24,
    .pages = pages,
};

}  // namespace quizsheet
