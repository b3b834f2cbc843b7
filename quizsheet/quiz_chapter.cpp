#include "quizsheet/quiz_chapter.h"

#include <array>
#include <string>

#include "screenkit/text.h"
#include "screenkit/text_piece.h"
#include "screenkit/yes_no_quiz.h"

namespace quizsheet {
namespace {

using screenkit::Console;
using screenkit::MenuRow;
using screenkit::TextPiece;

// Rows 4 to 16 of the quiz menu, an empty text for a blank row; the prompt follows on row 17.
constexpr TextPiece menuLines[] = {
    {""},
    {" (1)  CLUSTER HEADACHE QUIZ"},
    {" (2)  FOR WOMEN ONLY QUIZ"},
    {" (3)  HANGOVER QUIZ"},
    {" (4)  LOW BLOOD SUGAR QUIZ"},
    {" (5)  MIGRAINE QUIZ"},
    {" (6)  PSEUDO-MIGRAINE QUIZ"},
    {" (7)  TENSION HEADACHE QUIZ"},
    {" (Q)  QUIT MENU"},
    {""},
    {"Please enter number for information on a particular ailment"},
    {"or Q to quit menu."},
    {""},
};

constexpr auto menuRows = [] {
    std::array<MenuRow, std::size(menuLines)> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!menuLines[i].text.empty()) rows[i].pieces = {&menuLines[i], 1};
    }
    return rows;
}();

constexpr std::string_view menuChoiceKeys[] = {"1", "2", "3", "4", "5", "6", "7"};

// One run of a quiz: the yes count and how many questions have been asked so far, so that the
// score is taken right after the last answer, wherever that falls.
class QuizRun {
  public:
    QuizRun(Console& console, const Quiz& quiz)
        : console_(console), quiz_(quiz), answers_(console) {}

    void run() {
        answers_.startQuiz();
        for (std::size_t i = 0; i < quiz_.pages.size(); ++i) {
            showPage(quiz_.pages[i], i + 1 == quiz_.pages.size());
        }
    }

  private:
    void showPage(const QuizPage& page, bool last) {
        screenkit::beginPage(console_, page.pageNumber);
        if (page.hasTitle()) {
            console_.setCursorPosition(page.title.row, 1);
            console_.moveToColumn(page.title.column);
            console_.writeTextAndEndLine(page.title.text);
        } else {
            console_.setCursorPosition(page.bodyStartRow(), 1);
        }
        for (const QuizItem& item : page.items) showItem(item);
        screenkit::endPage(
            console_, last ? screenkit::prompts::returnToMenu : screenkit::prompts::continuePage);
    }

    void showItem(const QuizItem& item) {
        switch (item.kind) {
            case QuizItemKind::blank:
                console_.writeTextAndEndLine();
                break;
            case QuizItemKind::text:
                if (item.pieces.empty()) {
                    const TextPiece whole{item.text};
                    screenkit::writePieces(console_, {&whole, 1});
                } else {
                    screenkit::writePieces(console_, item.pieces);
                }
                break;
            case QuizItemKind::question:
                answers_.askQuestion(item.text);
                if (++questionsAsked_ == quiz_.questionCount) {
                    answers_.finishQuiz(static_cast<float>(quiz_.questionCount));
                }
                break;
            case QuizItemKind::scoreLine:
                answers_.writeScoreLine();
                break;
            case QuizItemKind::countLine:
                answers_.writeCountLine(quiz_.countText);
                break;
        }
    }

    Console& console_;
    const Quiz& quiz_;
    screenkit::YesNoQuiz answers_;
    int questionsAsked_ = 0;
};

const Quiz& quizForKey(std::string_view key) {
    for (const Quiz& quiz : quizTable) {
        if (screenkit::sameText(quiz.choiceKey, key)) return quiz;
    }
    return quizTable.front();  // the menu hands back only keys of the table
}

}  // namespace

constinit const screenkit::TitleCard quizTitleCard{
    .frontChapter = 2,
    .frontLabel = " QUIZ MENU ",
    .frontLabelColumn = 24,
};

constinit const screenkit::MenuLayout quizMenuLayout{
    .title = "QUIZ MENU",
    .titleColumn = 33,
    .bodyRows = menuRows,
    .choiceKeys = menuChoiceKeys,
    .retryRuleAtRow20 = false,
};

void runQuiz(Console& console, const Quiz& quiz) {
    QuizRun(console, quiz).run();
}

void runQuizSheet(Console& console) {
    screenkit::showTitleCard(console, quizTitleCard);
    for (;;) {
        const std::string key = screenkit::MenuScreen(console, quizMenuLayout).choose();
        runQuiz(console, quizForKey(key));
    }
}

}  // namespace quizsheet
