/*
 * Counts yes answers over a fixed number of questions and writes the resulting percentage lines.
 */
#include "screenkit/yes_no_quiz.h"

#include <string>

#include "screenkit/text.h"

namespace screenkit {

void YesNoQuiz::askQuestion(std::string_view prompt) {
    const std::string answer = console_.readLine(prompt);
    // An empty answer has no first character, so it counts as no.
    if (sameText(upperCase(firstCharacter(answer)), "Y")) yesCount_ += 1.0f;
    // Until the last question is answered, `score_` stays 0 and both lines show "  0%".
    if (++questionsAsked_ == questionCount_) {
        score_ = yesCount_ / static_cast<float>(questionCount_);
    }
}

void YesNoQuiz::writeScoreLine() {
    console_.writeText("You scored ");
    // Worked example: 5 yes of 14 gives 5/14 ≈ 0.3571, times 100 ≈ 35.71, shown as " 36".
    console_.writeNumberInThreeColumns(100.0f * score_);
    console_.writeTextAndEndLine("%.");
}

void YesNoQuiz::writeCountLine() {
    console_.writeText("You answered yes to");
    console_.writeNumber(yesCount_);
    console_.writeText("out of " + std::to_string(questionCount_) +
                       " questions.  That comes out to ");
    console_.writeNumberInThreeColumns(100.0f * score_);
    console_.writeTextAndEndLine("%.");
}

}  // namespace screenkit
