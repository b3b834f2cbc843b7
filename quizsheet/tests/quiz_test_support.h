#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "quizsheet/quiz_chapter.h"
#include "screenkit/headless_backend.h"
#include "screenkit/program.h"
#include "screenkit/screen_text.h"
#include "screenkit/tests/screen_test_support.h"

namespace quizsheet::testing {

// The whole program played from a key script on the headless backend.
struct QuizSheetRun {
    explicit QuizSheetRun(const screenkit::KeyScript& script) : backend(script) {
        status = screenkit::runProgram(console, runQuizSheet);
    }

    // The screen of each quiz page as it stands at its footer's key wait, in showing order.
    std::vector<screenkit::ScreenModel> pageScreens() const {
        std::vector<screenkit::ScreenModel> pages;
        for (const screenkit::ScreenModel& screen : backend.screensAtKeys()) {
            if (screenkit::screenRows(screen)[21].starts_with("║   PRESS ANY KEY TO ")) {
                pages.push_back(screen);
            }
        }
        return pages;
    }

    screenkit::HeadlessBackend backend;
    screenkit::Console console{backend};
    int status = -1;
};

// The quiz menu as it waits for an answer (rows 1 to 17).
inline constexpr std::string_view quizMenuFigure = R"(
════════════════════════════════ PAGE 1 ══════════════════════════════

                                QUIZ MENU

 (1)  CLUSTER HEADACHE QUIZ
 (2)  FOR WOMEN ONLY QUIZ
 (3)  HANGOVER QUIZ
 (4)  LOW BLOOD SUGAR QUIZ
 (5)  MIGRAINE QUIZ
 (6)  PSEUDO-MIGRAINE QUIZ
 (7)  TENSION HEADACHE QUIZ
 (Q)  QUIT MENU

Please enter number for information on a particular ailment
or Q to quit menu.

Number ?     >>)";

// The menu with `answer` typed after its prompt.
inline std::vector<std::string> quizMenuRows(std::string_view answer = {}) {
    return screenkit::testing::rowsOfFigure(std::string(quizMenuFigure) + std::string(answer));
}

// How a user takes a quiz from the menu: its key, then per page the answers to that page's
// questions and a key at the footer. Answers run out into "n".
inline void takeQuiz(screenkit::KeyScript& script, std::string_view choiceKey,
                     const std::vector<int>& questionsPerPage,
                     const std::vector<std::string>& answers = {},
                     std::string_view footerKey = "Q") {
    script.line(choiceKey);
    std::size_t next = 0;
    for (int questions : questionsPerPage) {
        for (int i = 0; i < questions; ++i, ++next) {
            script.line(next < answers.size() ? answers[next] : "n");
        }
        script.type(footerKey);
    }
}

inline std::vector<std::string> repeated(std::string_view answer, int count) {
    return std::vector<std::string>(count, std::string(answer));
}

// How the questions of each quiz fall on its pages, in menu order.
struct QuizShape {
    std::string_view choiceKey;
    std::vector<int> questionsPerPage;
};

inline const std::vector<QuizShape> quizShapes = {
    {"1", {11, 3}},     {"2", {7, 17, 0}}, {"3", {11, 3}}, {"4", {10, 12, 0}},
    {"5", {11, 12, 0}}, {"6", {9, 5}},     {"7", {10, 0}},
};

inline const QuizShape& shapeOf(std::string_view choiceKey) {
    for (const QuizShape& shape : quizShapes) {
        if (shape.choiceKey == choiceKey) return shape;
    }
    throw std::invalid_argument("no quiz for this key");
}

}  // namespace quizsheet::testing
