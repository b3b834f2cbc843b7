#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "quizsheet/quiz.h"

namespace quizsheet {
namespace {

constexpr int lastBodyRow = 19;
constexpr std::size_t longestRow = 70;

std::size_t lengthOf(const QuizItem& item) {
    if (item.pieces.empty()) return item.text.size();
    std::size_t length = 0;
    for (const screenkit::TextPiece& piece : item.pieces) length += piece.text.size();
    return length;
}

bool isResultLine(const QuizItem& item) {
    return item.kind == QuizItemKind::scoreLine || item.kind == QuizItemKind::countLine;
}

TEST(QuizTable, QuizzesComeInMenuOrderWithTheirPageCounts) {
    const std::string_view keys[] = {"1", "2", "3", "4", "5", "6", "7"};
    const std::size_t pageCounts[] = {2, 3, 2, 3, 3, 2, 2};
    ASSERT_EQ(quizTable.size(), std::size(keys));
    for (std::size_t i = 0; i < quizTable.size(); ++i) {
        const Quiz& quiz = quizTable[i];
        SCOPED_TRACE("quiz " + std::string(keys[i]));
        EXPECT_EQ(quiz.choiceKey, keys[i]);
        ASSERT_EQ(quiz.pages.size(), pageCounts[i]);
        for (std::size_t p = 0; p < quiz.pages.size(); ++p) {
            EXPECT_EQ(quiz.pages[p].pageNumber, static_cast<int>(p + 1));
            EXPECT_EQ(quiz.pages[p].hasTitle(), p == 0) << "only page 1 has a title";
        }
    }
}

// Every row of a page lies in the body and fits on one screen row, every question is asked
// before the first result, and the number of questions asked is the divisor of the score.
TEST(QuizTable, EveryQuizFitsItsPagesAndAsksItsQuestionCount) {
    for (const Quiz& quiz : quizTable) {
        SCOPED_TRACE("quiz " + std::string(quiz.choiceKey));
        int questions = 0;
        bool resultShown = false;
        bool countLineShown = false;
        for (const QuizPage& page : quiz.pages) {
            if (page.hasTitle()) {
                EXPECT_LE(page.title.column - 1 + page.title.text.size(), longestRow);
            }
            int row = page.bodyStartRow();
            for (const QuizItem& item : page.items) {
                SCOPED_TRACE("page " + std::to_string(page.pageNumber) + ", row " +
                             std::to_string(row));
                EXPECT_LE(row, lastBodyRow);
                EXPECT_LE(lengthOf(item), longestRow);
                if (item.kind == QuizItemKind::question) {
                    ++questions;
                    EXPECT_FALSE(resultShown) << "a question after a result line";
                    EXPECT_TRUE(item.text.ends_with("  >  ")) << item.text;
                }
                if (isResultLine(item)) resultShown = true;
                if (item.kind == QuizItemKind::countLine) countLineShown = true;
                ++row;
            }
        }
        EXPECT_EQ(questions, quiz.questionCount);
        EXPECT_TRUE(resultShown);
        if (countLineShown) {
            EXPECT_EQ(quiz.countText, "out of " + std::to_string(quiz.questionCount) +
                                          " questions.  That comes out to ");
        } else {
            EXPECT_TRUE(quiz.countText.empty());
        }
    }
}

// Prompts whose blanks and spellings are the quizzes' own and must never be "corrected".
TEST(QuizTable, OddPromptsStayAsTheyAre) {
    const std::pair<std::string_view, std::string_view> prompts[] = {
        {"5", "Double vision  >  "},
        {"7", "Crackling of neck muscles ?  >  "},
        {"7", "Irratibility?  >  "},
    };
    for (const auto& [key, prompt] : prompts) {
        bool asked = false;
        for (const Quiz& quiz : quizTable) {
            if (quiz.choiceKey != key) continue;
            for (const QuizPage& page : quiz.pages) {
                for (const QuizItem& item : page.items) {
                    asked |= item.kind == QuizItemKind::question && item.text == prompt;
                }
            }
        }
        EXPECT_TRUE(asked) << "quiz " << key << " asks \"" << prompt << '"';
    }
}

}  // namespace
}  // namespace quizsheet
