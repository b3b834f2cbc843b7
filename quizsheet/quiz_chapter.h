#pragma once

#include "quizsheet/quiz.h"
#include "screenkit/console.h"
#include "screenkit/menu_screen.h"
#include "screenkit/page_frame.h"

namespace quizsheet {

extern const screenkit::TitleCard quizTitleCard;
extern const screenkit::MenuLayout quizMenuLayout;

// Chapter II: the title card, then the quiz menu until the user quits there.
void runQuizSheet(screenkit::Console& console);

// Asks the quiz page by page from a count of 0, shows its result, and returns with the screen
// cleared after the key on its last page.
void runQuiz(screenkit::Console& console, const Quiz& quiz);

}  // namespace quizsheet
