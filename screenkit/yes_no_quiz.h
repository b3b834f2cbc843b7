#pragma once

#include <string_view>

#include "screenkit/console.h"

namespace screenkit {

// One run of a yes/no questionnaire: the count of yes answers and its score. Held in single
// precision, as the percentages shown depend on it.
class YesNoQuiz {
  public:
    YesNoQuiz(Console& console, int questionCount)
        : console_(console), questionCount_(questionCount) {}

    // Reads the answer after `prompt`; it is yes when its first character, upper-cased, is "Y".
    // The answer to the last question fixes the score.
    void askQuestion(std::string_view prompt);
    // "You scored nnn%."
    void writeScoreLine();
    // "You answered yes to n out of N questions.  That comes out to nnn%."
    void writeCountLine();

    float yesCount() const { return yesCount_; }

  private:
    Console& console_;
    int questionCount_;
    int questionsAsked_ = 0;
    float yesCount_ = 0.0f;
    float score_ = 0.0f;
};

}  // namespace screenkit
