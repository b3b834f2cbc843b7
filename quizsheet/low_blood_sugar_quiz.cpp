#include "quizsheet/quiz.h"

namespace quizsheet {
namespace {

constexpr QuizItem page1[] = {
    blankRow,
    textRow("The following questions concern many common symptoms associated"),
    textRow("with low blood sugar. Low blood sugar is popularly believed to be"),
    textRow("the cause of many headaches. Please answer each Y(yes) or N(no)."),
    blankRow,
    textRow("Do you regularly experience "),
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

constexpr QuizItem page2[] = {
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
    countLine,
    blankRow,
    textRow("If you scored over 50% on this quiz, you may have low blood sugar"),
    textRow("and if you scored over 75% you should definitely see your doctor."),
};

constexpr QuizItem page3[] = {
    textRow("Low blood sugar seems to be very common, if we are to believe the"),
    textRow("popular magazines, and they claim that the cure is a change of diet."),
    textRow("The foods they recommend are:"),
    blankRow,
    textRow("fruits, green vegetables, potatoes, bread, pasta (spaghetti, noodles),"),
    textRow("cereals, meat, poultry, fish, nuts, cheese, milk, beans, and almost"),
    textRow("any other food that is low in sugar."),
    blankRow,
    textRow("The foods to avoid:"),
    blankRow,
    textRow("candy, cookies, pastry, ice cream, sweetened canned fruit, jelly, jam,"),
    textRow("puddings, and any other food with a high sugar content."),
    blankRow,
    textRow("The theory is that sugar delivers energy faster than the body can"),
    textRow("absorb it, so foods that release their energy slowly, such as"),
    textRow("carbohydrates, are preferable. The theory is unproven, but cutting"),
    textRow("back on sugar has many benefits."),
};

constexpr QuizPage pages[] = {
    {.pageNumber = 1,
     .title = {.text = "LOW BLOOD SUGAR QUIZ", .row = 2, .column = 26},
     .items = page1},
    {.pageNumber = 2, .items = page2},
    {.pageNumber = 3, .items = page3},
};

}  // namespace

constinit const Quiz lowBloodSugarQuiz{
    .choiceKey = "4",
    .questionCount = 22,
    .countText = "out of 22 questions.  That comes out to ",
    .pages = pages,
};

}  // namespace quizsheet
