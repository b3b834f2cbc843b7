// Every page of all seven quizzes, row for row, as a user who takes each quiz from the menu
// sees it at the page's footer: the questions with the answers typed, the results and the
// evaluation texts. Only the word "may" in two threshold sentences is not in normal colours.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "quiz_test_support.h"

namespace quizsheet {
namespace {

using screenkit::KeyScript;
using screenkit::ScreenModel;
using screenkit::screenRows;
using screenkit::testing::asText;
using screenkit::testing::rowsOfFigure;
using testing::QuizSheetRun;
using testing::shapeOf;
using testing::takeQuiz;

// Cells in another colour than the normal pair: the highlighted "may".
struct Highlight {
    // Indexes pageScreens() from 0 and is compared with the loop's std::size_t p, so both share a
    // type.
    std::size_t page;  // 0 for the first page
    // A 1-based screen row, as cell() takes it.
    int row;
    // Both bounds are inclusive. The migraine and pseudo-migraine entries span columns 20 to 22,
    // the three letters of "may" after the 19 characters of "headaches then you ".
    int firstColumn;
    int lastColumn;
};

// Holds one expected run of a quiz: the key that picks it at the menu, the answers typed in order,
// one figure per page screen in display order, and the cells whose colour differs.
struct QuizPages {
    // Used only to label failures through SCOPED_TRACE.
    std::string_view name;
    // A menu key from "1" to "7". It also selects the page shape handed to takeQuiz.
    std::string_view choiceKey;
    // Answers are typed in order across the pages. The figures echo each one after its prompt
    // exactly as typed, so "Yes" and "no" keep their case, and they show only as many as the quiz
    // has questions.
    std::vector<std::string> answers;
    // Empty by default, which requires every cell of every page to be in the normal colours.
    std::vector<Highlight> highlights{};
    // Its size must equal the number of page screens the run records, which the test asserts
    // before comparing any rows.
    std::vector<std::string_view> pages;
};

// Answers in several forms, two in five of them yes; the cluster headache quiz takes the
// answers of its figure and three more.
const std::vector<std::string> mixedAnswers = [] {
    // Twenty-four answers cover the longest quiz, for women only, whose 7 first-page and 17
    // second-page questions use them all.
    std::vector<std::string> answers;
    for (int i = 0; i < 24; ++i)
        answers.push_back(std::vector<std::string>{"y", "no", "Yes", "", "n"}[i % 5]);
    return answers;
}();
// Six of these fourteen count as yes (y, yes, Y, y, yes, y), so the figure's result is 6 / 14 =
// 42.9%, shown as 43%. The empty sixth answer leaves its row ending at the prompt.
const std::vector<std::string> clusterFigureAnswers = {"y", "yes", "n",   "no", "Y", "",  "N",
                                                       "y", "n",   "yes", "n",  "y", "n", "n"};

// Each figure runs from the page label on row 1 to the footer box on rows 21 to 23. The box reads
// CONTINUE except on a quiz's last page, which returns to the menu. Scores round to the nearest
// percent and take three places: migraine 10 / 23 = 43.5% gives 43%, pseudo-migraine 6 / 14 gives
// 43%, and tension headache 4 / 10 gives 40%.
const QuizPages quizPages[] = {
    {.name = "cluster headache",
     .choiceKey = "1",
     .answers = clusterFigureAnswers,
     .pages = {R"(
════════════════════════════════ PAGE 1 ══════════════════════════════

                        CLUSTER HEADACHE QUIZ

Please answer the following questions to help determine whether
you are the typical cluster headache sufferer. Please answer each
Y(yes) or N(no).

Are you a male?  >  y
Are you middle-aged?  >  yes
Do you smoke?  >  n
Are you a heavy user of alcohol?  >  no
Are your headaches severe?  >  Y
Is the headache pain toward the front of head?  >
Is headache pain usually on one side only?  >  N
When having headaches do you experience them daily?  >  y
Are there several months between attacks?  >  n
Does a headache wake you from your sleep?  >  yes
Does pain usually last 1-3 hours?  >  n
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)",
               R"(
════════════════════════════════ PAGE 2 ══════════════════════════════

Are you a perfectionist?  >  y
Do you have a stressful occupation?  >  n
Are you a heavy coffee drinker?  >  n

A score of 50% or more indicates the strong possibility that you
suffer from cluster headaches.

You scored  43%.

It is assumed that cluster headaches are caused by a certain style of
living, but this is only a hypothesis: the exact causes have not yet
been found.

Cluster headaches are similar to migraine in their severity, but the
two complaints differ in several ways. Chapter I, the introduction,
compares cluster headache and migraine side by side.

══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)"}},
    {.name = "for women only",
     .choiceKey = "2",
     .answers = mixedAnswers,
     .pages = {R"(
════════════════════════════════ PAGE 1 ══════════════════════════════

                        QUIZ-- FOR WOMEN ONLY

This quiz is for women who suffer from migraine headaches.  Please
take that test first to see if you fit that pattern.

Please answer each Y(yes) or N(no)

Do you get migraine headaches on a regular basis?  >  y

In connection with your migraine headaches do you experience:

Altered emotions?  >  no
Depression?  >  Yes
A bloated feeling?  >
Pronounced mood changes?  >  n
Fatigue?  >  y
Cramps?  >  no
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)",
               R"(
════════════════════════════════ PAGE 2 ══════════════════════════════

Inquietude?  >  Yes
Edema (accumulation of fluid in tissues)?  >
Sudden weight gain?  >  n
Constipation?  >  y
Increase in appetite?  >  no
Nervousness?  >  Yes
Dysphoria (pathological anxiety or worry)?  >
Decreased sex drive?  >  n
Heart palpitations?  >  y
Tension?  >  no
Apprehension?  >  Yes
Tenderness in breasts?  >
Inability to concentrate?  >  n
Dysmenorrhea?  >  y
Change in conduct at work?  >  no
Change in social conduct?  >  Yes
General phlegmatism?  >
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)",
               R"(
════════════════════════════════ PAGE 3 ══════════════════════════════


If you scored 40% or more on the quiz, suffer from migraine and
are of a child-bearing age, you probably have the pre-period or
pre-menstrual syndrome.

You scored  42%.

About 80% of all women of child-bearing age have the pre-period
syndrome (PPS). For some of them its effects are minor; for others
they are so severe that they cannot work or lead a normal family
life. Any woman who has the symptoms of PPS should see her doctor
about them.

Anyone with PPS might also look at the cures for migraine offered
later in this series; a woman with PPS may well find some value in
them.

══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)"}},
    {.name = "hangover",
     .choiceKey = "3",
     .answers = mixedAnswers,
     .pages = {R"(
════════════════════════════════ PAGE 1 ══════════════════════════════
                              HANGOVER QUIZ

The following questions concern many common symptoms associated
with hangover.  Please answer each Y(yes) or N(no)

After a night of drinking do you experience:

Severe headache?  >  y
Nausea or vomiting?  >  no
Fatigue?  >  Yes
Severe thirst?  >
A dry mouth?  >  n
Dizziness?  >  y
A depressed mood?  >  no
Shaking?  >  Yes
Guilt?  >
Anxiety?  >  n
Loss of appetite?  >  y
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)",
               R"(
════════════════════════════════ PAGE 2 ══════════════════════════════

Alternate hot and cold flashes?  >  no
General discomfort?  >  Yes
A burning sensation in stomach?  >

You answered yes to 6 out of 14 questions.  That comes out to  43%.

If you have a severe headache the night after drinking and answer
yes to the majority of the other questions, then you are suffering
from a hangover. Nobody knows for sure why people get hangovers.
Some people get severe ones and some get mild ones, while quite a
few people get none at all, no matter how much they drink.

The medical profession offers no satisfactory cure for hangovers.
Healers outside standard medicine have put forward a number of
cures, though their effectiveness is doubtful; they are described
in the section on cures. You might also consider giving up
drinking altogether.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)"}},
    {.name = "low blood sugar",
     .choiceKey = "4",
     .answers = mixedAnswers,
     .pages = {R"(
════════════════════════════════ PAGE 1 ══════════════════════════════
                         LOW BLOOD SUGAR QUIZ

The following questions concern many common symptoms associated
with low blood sugar. Low blood sugar is popularly believed to be
the cause of many headaches. Please answer each Y(yes) or N(no).

Do you regularly experience

Inability to sleep properly?  >  y
Indigestion?  >  no
Drowsiness after meals?  >  Yes
Forgetfulness?  >
A feeling of depression?  >  n
Stress?  >  y
Inability to concentrate?  >  no
General malaise?  >  Yes
A feeling of hopelessness?  >
Headaches?  >  n
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)",
               R"(
════════════════════════════════ PAGE 2 ══════════════════════════════

The shakes?  >  y
Cramps?  >  no
Unusually strong appetite?  >  Yes
Blurred vision?  >
A feeling of boredom?  >  n
A craving for candy or other sweets?  >  y
Moodiness?  >  no
A special fondness for alcohol?  >  Yes
Lack of energy?  >
Cold feet?  >  n
Hot flashes?  >  y
Sore gums?  >  no

You answered yes to 9 out of 22 questions.  That comes out to  41%.

If you scored over 50% on this quiz, you may have low blood sugar
and if you scored over 75% you should definitely see your doctor.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)",
               R"(
════════════════════════════════ PAGE 3 ══════════════════════════════

Low blood sugar seems to be very common, if we are to believe the
popular magazines, and they claim that the cure is a change of diet.
The foods they recommend are:

fruits, green vegetables, potatoes, bread, pasta (spaghetti, noodles),
cereals, meat, poultry, fish, nuts, cheese, milk, beans, and almost
any other food that is low in sugar.

The foods to avoid:

candy, cookies, pastry, ice cream, sweetened canned fruit, jelly, jam,
puddings, and any other food with a high sugar content.

The theory is that sugar delivers energy faster than the body can
absorb it, so foods that release their energy slowly, such as
carbohydrates, are preferable. The theory is unproven, but cutting
back on sugar has many benefits.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)"}},
    {.name = "migraine",
     .choiceKey = "5",
     .answers = mixedAnswers,
     .highlights = {{2, 4, 20, 22}},
     .pages = {R"(
════════════════════════════════ PAGE 1 ══════════════════════════════
                              MIGRAINE QUIZ

The following questions concern many common symptoms associated
with migraine.  Please answer each Y(yes) or N(no)

When you have a headache do you experience:

Irritability and tension?  >  y
Nausea or vomiting?  >  no
Double vision  >  Yes
Sensitivity to noise?  >
Sensitivity to light?  >  n
Feeling of Depression  >  y
An altered mood?  >  no
Exhaustion?  >  Yes
Weakness?  >
Tingling sensations?  >  n
Sensitivity to odors?  >  y
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)",
               R"(
════════════════════════════════ PAGE 2 ══════════════════════════════

Trembling?  >  no
Dizziness?  >  Yes
Numbness?  >
Pain in neck?  >  n
Difficulty in speaking?  >  y
Changes in skin tone?  >  no
Pain in shoulders?  >  Yes
Spots in front of eyes?  >
Lack of appetite?  >  n
Pressure around eyes?  >  y
Dreamlike state?  >  no
Feeling of Desperation?  >  Yes

You answered yes to 10 out of 23 questions.  That comes out to  43%.

Would you like an evaluation?

══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)",
               R"(
════════════════════════════════ PAGE 3 ══════════════════════════════

If you scored 20% or more on the quiz and have frequent, severe
headaches then you may have migraine.

You scored  43%.

In the following chapters, we will recommend steps that you can take
towards a cure for migraine. Before you take any of them, however,
you should have a general physical examination and describe your
symptoms to your doctor. A doctor can tell migraine apart from
pseudo-migraine: any condition whose traits resemble those of
migraine. Pseudo-migraine may point to a serious illness, brain
damage included, so it matters a great deal to know which of the
two you have.

Play it safe: make sure that your complaint is migraine before you
seek specialized treatment.

══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)"}},
    {.name = "pseudo-migraine",
     .choiceKey = "6",
     .answers = mixedAnswers,
     .highlights = {{1, 10, 20, 22}},
     .pages = {R"(
════════════════════════════════ PAGE 1 ══════════════════════════════

                        PSEUDO-MIGRAINE QUIZ

The following questions concern many common symptoms associated
with pseudo-migraine.  Please answer each Y(yes) or N(no)

When you have a headache do you experience:

Slurred speech?  >  y
Irritability and tension?  >  no
Change in mental state?  >  Yes
Lack of coordination?  >
Pain when you rise or sit?  >  n
Tiredness?  >  y
Violent vomiting?  >  no
Sudden worsening of headache pain?  >  Yes
Convulsions?  >

══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)",
               R"(
════════════════════════════════ PAGE 2 ══════════════════════════════

Memory loss?  >  n
Pain when you cough?  >  y
Depression?  >  no
Ambivalence?  >  Yes
Hypersensitivity?  >

If you scored 40% or more on the quiz and have frequent, severe
headaches then you may have what is called psuedo-migraine. This
is a condition which may or may not be serious but it would be
advisable to see a physician.

You scored  43%.

Pseudo-migraine includes many conditions, among them brain tumors.
Such tumors are rare, but you should take no chances and see a
doctor.

══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)"}},
    {.name = "tension headache",
     .choiceKey = "7",
     .answers = mixedAnswers,
     .pages = {R"(
════════════════════════════════ PAGE 1 ══════════════════════════════

                        TENSION-HEADACHE QUIZ

The following questions concern many common symptoms associated
with tension-headaches. Please answer each Y(yes) or N(no)

When you have a headache do you experience:

Fatigue or strain in eye muscles?  >  y
Tightness in shoulder muscles?  >  no
Rigidity in neck muscles?  >  Yes
Uncomfortable scalp (rigidity or itching)?  >
A dull, steady headache?  >  n
Crackling of neck muscles ?  >  y
Irratibility?  >  no
A feeling of tightened nerves in head?  >  Yes
A feeling of mental strain?  >
Heightened sensitivity to light or noise?  >  n
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)",
               R"(
════════════════════════════════ PAGE 2 ══════════════════════════════


If you scored 50% or more on the quiz and have frequent, dull
headaches then the symptoms indicate that you are probably having
tension headaches.

You scored  40%.

Tension headaches are no fun, but fortunately a number of good
programs have proven effective in relieving them. You can read more
about them in the section on cures, which follows this chapter of
the series.

Just one cautionary note: people get tension headaches for much the
same reasons that others get the more severe cluster headaches. If
you deal with your tension headaches now, you may avoid cluster
headaches later on.

══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)"}},
};

// For each quiz the script presses a key at the title card, takes the quiz from the menu with its
// answers and quits with q. Each page screen is then compared row for row as text and cell for
// cell in colour.
TEST(QuizPages, EveryRowOfEveryPageOfEveryQuiz) {
    for (const QuizPages& quiz : quizPages) {
        SCOPED_TRACE(std::string(quiz.name) + " quiz");
        KeyScript script;
        script.type(" ");
        // takeQuiz appends this quiz's keys to script, given its menu key, the per-page question
        // counts from shapeOf and the answers.
        takeQuiz(script, quiz.choiceKey, shapeOf(quiz.choiceKey).questionsPerPage, quiz.answers);
        // The last page returns to the menu and q quits there, so the run ends and its status can
        // be checked.
        script.line("q");
        // The run happens while the object is constructed; every check below reads what it
        // recorded.
        QuizSheetRun run(script);
        EXPECT_EQ(run.status, 0);

        // There is one screen per page in display order. The ASSERT below stops the test when a
        // page is missing or extra, since indexing quiz.pages with p would otherwise go out of
        // range.
        const std::vector<ScreenModel> pages = run.pageScreens();
        ASSERT_EQ(pages.size(), quiz.pages.size());
        // p counts from 0 like Highlight::page, and the trace shows p + 1 to match the PAGE label
        // on row 1.
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            EXPECT_EQ(asText(screenRows(pages[p])), asText(rowsOfFigure(quiz.pages[p])));
            // Every one of the rowCount × columnCount cells is checked, not only the cells on rows
            // with text.
            for (int row = 1; row <= ScreenModel::rowCount; ++row) {
                for (int column = 1; column <= ScreenModel::columnCount; ++column) {
                    bool highlighted = false;
                    for (const Highlight& h : quiz.highlights) {
                        // || keeps a match found by an earlier highlight. h.page == p ties each
                        // highlight to its own page, so the migraine "may" on the third page does
                        // not colour row 4 of that quiz's other pages.
                        highlighted =
                            highlighted || (h.page == p && h.row == row &&
                                            column >= h.firstColumn && column <= h.lastColumn);
                    }
                    // ASSERT_EQ returns from the whole test at the first wrong cell. So one bad
                    // page yields one failure rather than a screen's worth, and later quizzes go
                    // unchecked.
                    ASSERT_EQ(pages[p].cell(row, column).colour,
                              highlighted ? screenkit::highlightColours : screenkit::normalColours)
                        << "row " << row << ", column " << column;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quizsheet
