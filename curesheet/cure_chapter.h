#pragma once

#include "screenkit/console.h"
#include "screenkit/menu_screen.h"
#include "screenkit/page_frame.h"

namespace curesheet {

inline constexpr screenkit::TitleCard cureTitleCard{
    .frontChapter = 3,
    .frontLabel = " TREATMENT MENU I ",
    .frontLabelColumn = 22,
};

// One entry per treatment topic, in menu order; the topics' pages are in
// treatment_topics_*.cpp.
extern const screenkit::Menu treatmentMenu;

// The chapter III program: title card, then the treatment menu and the chosen topics until the
// user quits at the menu.
void runCureSheet(screenkit::Console& console);

}  // namespace curesheet
