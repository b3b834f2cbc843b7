/*
 * Tests `YesNoQuiz` on the headless backend: answers are fed in as scripted lines, and each
 * question reads one of them. The score and count lines are then read back as the first two rows
 * of a cleared screen. The tests cover the rounded percentage for every yes count at each quiz
 * size, the exact wording and padding of both lines, and which typed answers count as yes.
 */
#include "screenkit/yes_no_quiz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenkit/headless_backend.h"
#include "screenkit/screen_text.h"

namespace quizsheet {
namespace {

using screenkit::Console;
using screenkit::HeadlessBackend;
using screenkit::KeyScript;
using screenkit::YesNoQuiz;

// The middle part of the count line; for 14 it gives "out of 14 questions.  That comes out to ",
// and the padded percentage follows it.
std::string countTextFor(int questionCount) {
    return "out of " + std::to_string(questionCount) + " questions.  That comes out to ";
}

// Asks `questionCount` questions answered by `answers` (then "n"), and writes the score line
// on row 1 and the count line on row 2 of a cleared screen.
std::vector<std::string> resultLines(int questionCount, const std::vector<std::string>& answers) {
    // One scripted line per question; questions beyond `answers.size()` get "n".
    KeyScript script;
    for (int i = 0; i < questionCount; ++i) {
        script.line(i < static_cast<int>(answers.size()) ? answers[i] : "n");
    }
    HeadlessBackend backend(script);
    Console console(backend);
    YesNoQuiz quiz(console, questionCount);
    for (int i = 0; i < questionCount; ++i) quiz.askQuestion("Question?  >  ");
    // Clearing first is what puts the score line on row 1 and the count line on row 2, instead of
    // below the questions.
    console.clearScreen();
    quiz.writeScoreLine();
    quiz.writeCountLine();
    const std::vector<std::string> rows = screenkit::screenRows(console.screen());
    // `rows[0]` and `rows[1]` are screen rows 1 and 2.
    return {rows[0], rows[1]};
}

// The percentage is 100 x yes / questions rounded to a whole number, halves up, for every
// quiz size of the catalogue and every count of yes answers.
TEST(YesNoQuiz, ScoreIsTheRoundedShareOfYesAnswersForEveryQuizSize) {
    // The distinct question counts listed in the quiz table's `questionCounts`; every yes count
    // from 0 up to the question count is tried.
    for (int questionCount : {10, 14, 22, 23, 24}) {
        for (int yes = 0; yes <= questionCount; ++yes) {
            SCOPED_TRACE(std::to_string(yes) + " of " + std::to_string(questionCount));
            // Integer round-half-up: (200y + q) / (2q) is the floor of 100y/q + 1/2. For 5 of 14
            // that is 1014 / 28 = 36, and for 7 of 14 it is 1414 / 28 = 50.
            const int percent = (200 * yes + questionCount) / (2 * questionCount);
            std::string field = std::to_string(percent);
            // Right-aligns the percentage in three columns: 36 becomes " 36" and 0 becomes "  0";
            // 100 already fills all three.
            field.insert(0, 3 - field.size(), ' ');
            const std::vector<std::string> lines =
                resultLines(questionCount, std::vector<std::string>(yes, "y"));
            EXPECT_EQ(lines[0], "You scored " + field + "%.");
            EXPECT_EQ(lines[1], "You answered yes to " + std::to_string(yes) + " " +
                                    countTextFor(questionCount) + field + "%.");
        }
    }
}

TEST(YesNoQuiz, ResultLinesReadCharacterForCharacter) {
    struct Case {
        int yes;
        bool countLine;
        std::string_view expected;
    };
    // All cases use 14 questions, so 5 yes gives 36% and 7 yes gives 50%.
    const Case cases[] = {
        {7, false, "You scored  50%."},
        {14, false, "You scored 100%."},
        {0, false, "You scored   0%."},
        {5, true, "You answered yes to 5 out of 14 questions.  That comes out to  36%."},
        {14, true, "You answered yes to 14 out of 14 questions.  That comes out to 100%."},
        {0, true, "You answered yes to 0 out of 14 questions.  That comes out to   0%."},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines =
            resultLines(14, std::vector<std::string>(c.yes, "Y"));
        // `countLine` picks row 2 (the count line) over row 1 (the score line).
        EXPECT_EQ(lines[c.countLine ? 1 : 0], c.expected);
    }
}

TEST(YesNoQuiz, AnAnswerIsYesWhenItsFirstCharacterIsTheLetterY) {
    struct Case {
        std::string answer;
        bool yes;
    };
    // Only the first character decides: a lowercase or uppercase y is yes, whatever follows it. A
    // leading space, an empty line or any other first byte counts as no.
    const Case cases[] = {
        {"y", true},   {"Y", true},    {"yes", true},   {"Yes", true},
        {"YES", true}, {"yeah", true}, {"yn", true},    {"y" + std::string(90, 'x'), true},
        {"", false},   {"n", false},   {"no", false},   {" yes", false},
        {"1", false},  {"x", false},   {"\x98", false},  // a code page 437 y with diaeresis
    };
    for (const Case& c : cases) {
        HeadlessBackend backend(KeyScript().line(c.answer));
        Console console(backend);
        YesNoQuiz quiz(console, 1);
        quiz.askQuestion("Question?  >  ");
        // `yesCount()` is a float, so each answer adds exactly 1.0 or 0.0.
        EXPECT_EQ(quiz.yesCount(), c.yes ? 1.0f : 0.0f) << "answer \"" << c.answer << '"';
    }
}

}  // namespace
}  // namespace quizsheet
