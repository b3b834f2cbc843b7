#pragma once

#include "screenkit/console.h"
#include "screenkit/menu_screen.h"
#include "screenkit/page_frame.h"

namespace quizsheet {

extern const screenkit::TitleCard quizTitleCard;
// One entry per quiz, in menu order; each quiz is a file of its own.
extern const screenkit::Menu quizMenu;

// Chapter II: the title card, then the quiz menu and the chosen quizzes until the user quits
// at the menu.
void runQuizSheet(screenkit::Console& console);

}  // namespace quizsheet
