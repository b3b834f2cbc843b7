#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "screenkit/text_piece.h"

namespace quizsheet {

// The page model of a quiz. A quiz is a few framed pages; each page is a list of items, one
// screen row each, written from the row below the title (page 1) or from row 3.
//
// To add a quiz: write its pages as item arrays in a file of its own, define its `Quiz` there,
// declare it below, put it into `quizTable` and give it a line in the quiz menu.

enum class QuizItemKind { blank, text, question, scoreLine, countLine };

struct QuizItem {
    QuizItemKind kind = QuizItemKind::blank;
    std::string_view text{};  // a text row in normal colours, or a question's prompt
    std::span<const screenkit::TextPiece> pieces{};  // a text row of several pieces
};

inline constexpr QuizItem blankRow{};
inline constexpr QuizItem scoreLine{.kind = QuizItemKind::scoreLine};
inline constexpr QuizItem countLine{.kind = QuizItemKind::countLine};

constexpr QuizItem textRow(std::string_view text) {
    return {.kind = QuizItemKind::text, .text = text};
}
constexpr QuizItem textRow(std::span<const screenkit::TextPiece> pieces) {
    return {.kind = QuizItemKind::text, .pieces = pieces};
}
constexpr QuizItem question(std::string_view prompt) {
    return {.kind = QuizItemKind::question, .text = prompt};
}

// Page 1 of a quiz carries its title; the other pages have none.
struct QuizTitle {
    std::string_view text{};
    int row = 0;
    int column = 0;
};

struct QuizPage {
    int pageNumber = 1;
    QuizTitle title{};
    std::span<const QuizItem> items{};

    bool hasTitle() const { return !title.text.empty(); }
    int bodyStartRow() const { return hasTitle() ? title.row + 1 : 3; }
};

struct Quiz {
    std::string_view choiceKey{};  // the menu answer that selects it
    int questionCount = 0;         // the questions asked, and the divisor of the score
    std::string_view countText{};  // only for a quiz that writes a count line
    std::span<const QuizPage> pages{};
};

extern const Quiz clusterHeadacheQuiz;
extern const Quiz forWomenOnlyQuiz;
extern const Quiz hangoverQuiz;
extern const Quiz lowBloodSugarQuiz;
extern const Quiz migraineQuiz;
extern const Quiz pseudoMigraineQuiz;
extern const Quiz tensionHeadacheQuiz;

// The quizzes in menu order.
using QuizTable = std::array<std::reference_wrapper<const Quiz>, 7>;
extern const QuizTable quizTable;

}  // namespace quizsheet
