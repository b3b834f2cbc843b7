/*
 * Checks the quiz catalogue `quizMenu` as data, without running the program, by walking each menu
 * entry, then its pages, then their rows, and sorting rows by `RowKind`. It checks menu order,
 * page counts and where titles fall. It checks that every row stays within the body and the width
 * limit, and that questions come before any result line. It checks that the hand-counted questions
 * agree with `screenkit::questionCount`, and that some prompts keep their exact wording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "quizsheet/quiz_chapter.h"
#include "screenkit/framed_page.h"

namespace quizsheet {
namespace {

using screenkit::FramedPage;
using screenkit::MenuEntry;
using screenkit::PageRow;
using screenkit::RowKind;

// The highest screen row a page row may reach once `screenkit::screenRowOf` turns its index into a
// screen row.
constexpr int lastBodyRow = 19;
// The upper bound on `PageRow::width()` for every row of every page.
constexpr std::size_t longestRow = 70;

// Score and Count rows are the two result lines; once either has appeared in a quiz, no Question
// row may follow it.
bool isResultLine(const PageRow& row) {
    return row.kind() == RowKind::Score || row.kind() == RowKind::Count;
}

TEST(QuizTable, QuizzesComeInMenuOrderWithTheirPageCounts) {
    const std::string_view keys[] = {"1", "2", "3", "4", "5", "6", "7"};
    // Lined up index by index with `keys`: quiz "2" has 3 pages, quiz "7" has 2.
    const std::size_t pageCounts[] = {2, 3, 2, 3, 3, 2, 2};
    // ASSERT rather than EXPECT, so that a menu longer than `keys` stops here instead of reading
    // past the arrays.
    ASSERT_EQ(quizMenu.entries.size(), std::size(keys));
    for (std::size_t i = 0; i < quizMenu.entries.size(); ++i) {
        const MenuEntry& entry = quizMenu.entries[i];
        SCOPED_TRACE("quiz " + std::string(keys[i]));
        EXPECT_EQ(entry.key, keys[i]);
        ASSERT_EQ(entry.opens.pages.size(), pageCounts[i]);
        for (std::size_t p = 0; p < entry.opens.pages.size(); ++p) {
            const auto& rows = entry.opens.pages[p].rows;
            const bool hasTitle = std::ranges::any_of(
                rows, [](const PageRow& row) { return row.kind() == RowKind::Heading; });
            // The test passes only if page 1 has a heading and no later page has one.
            EXPECT_EQ(hasTitle, p == 0) << "only page 1 has a title";
        }
    }
}

// Every row of a page lies in the body and fits on one screen row, every question is asked
// before the first result, and the questions asked are the divisor of the score.
TEST(QuizTable, EveryQuizFitsItsPagesAndAsksItsQuestionCount) {
    // The expected number of questions per quiz key; `at()` throws for a key missing here, so a
    // new menu entry fails the test until it is listed.
    const std::map<std::string_view, int> questionCounts = {
        {"1", 14}, {"2", 24}, {"3", 14}, {"4", 22}, {"5", 23}, {"6", 14}, {"7", 10},
    };
    for (const MenuEntry& entry : quizMenu.entries) {
        SCOPED_TRACE("quiz " + std::string(entry.key));
        int questions = 0;
        // Kept across all pages of one quiz, so a question on page 2 after a result on page 1 is
        // still caught.
        bool resultShown = false;
        for (std::size_t p = 0; p < entry.opens.pages.size(); ++p) {
            const FramedPage& page = entry.opens.pages[p];
            for (std::size_t i = 0; i < page.rows.size(); ++i) {
                const PageRow& row = page.rows[i];
                const int screenRow = screenkit::screenRowOf(i);
                SCOPED_TRACE("page " + std::to_string(p + 1) + ", row " +
                             std::to_string(screenRow));
                EXPECT_LE(screenRow, lastBodyRow);
                EXPECT_LE(row.width(), longestRow);
                if (row.kind() == RowKind::Question) {
                    ++questions;
                    EXPECT_FALSE(resultShown) << "a question after a result line";
                    // `front()` takes the first piece, so a Question row must have at least one
                    // piece; its text is the prompt, which must end with the "  >  " marker.
                    EXPECT_TRUE(row.pieces().front().text.ends_with("  >  "))
                        << row.pieces().front().text;
                }
                if (isResultLine(row)) resultShown = true;
            }
        }
        EXPECT_EQ(questions, questionCounts.at(entry.key));
        // Cross-checks the library count against this count, because `showPages` sizes its
        // questionnaire by `questionCount`.
        EXPECT_EQ(screenkit::questionCount(entry.opens.pages), questions);
        EXPECT_TRUE(resultShown);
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
        for (const MenuEntry& entry : quizMenu.entries) {
            if (entry.key != key) continue;
            for (const FramedPage& page : entry.opens.pages) {
                for (const PageRow& row : page.rows) {
                    // ORed over every row of the quiz, so one exact match is enough; the
                    // comparison is exact, so spaces and spelling must match.
                    asked |= row.kind() == RowKind::Question && row.pieces().front().text == prompt;
                }
            }
        }
        EXPECT_TRUE(asked) << "quiz " << key << " asks \"" << prompt << '"';
    }
}

}  // namespace
}  // namespace quizsheet
