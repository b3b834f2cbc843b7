#pragma once

#include <string_view>

#include "screenkit/console.h"

namespace screenkit {

// The count of yes answers of one run of a quiz and its score. Held in single precision, as
// the percentages shown depend on it.
class YesNoQuiz {
  public:
    explicit YesNoQuiz(Console& console) : console_(console) {}

    void startQuiz() { yesCount_ = 0.0f; }
    // Reads the answer after `prompt`; it is yes when its first character, upper-cased, is "Y".
    void askQuestion(std::string_view prompt);
    void finishQuiz(float questionCount) { score_ = yesCount_ / questionCount; }
    // "You scored nnn%."
    void writeScoreLine();
    // "You answered yes to n " + countText + "nnn%."
    void writeCountLine(std::string_view countText);

    float yesCount() const { return yesCount_; }

  private:
    Console& console_;
    float yesCount_ = 0.0f;
    float score_ = 0.0f;
};

}  // namespace screenkit
