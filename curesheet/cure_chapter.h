#pragma once

#include "curesheet/treatment_topic.h"
#include "screenkit/console.h"
#include "screenkit/menu_screen.h"
#include "screenkit/page_frame.h"

namespace curesheet {

inline constexpr screenkit::TitleCard cureTitleCard{
    .frontChapter = 3,
    .frontLabel = " TREATMENT MENU I ",
    .frontLabelColumn = 22,
};

// The treatment menu: its entry lines and choice keys come from the topic table.
const screenkit::MenuLayout& treatmentMenu();

// Draws one page of a topic, waits for one key and clears the screen.
void showPage(screenkit::Console& console, const TreatmentPage& page, bool lastPage);
// Shows the pages of a topic in order; returns with the screen cleared after the last one.
void showTopic(screenkit::Console& console, const TreatmentTopic& topic);

// The chapter III program: title card, then the treatment menu and the chosen topics until the
// user quits at the menu.
void runCureSheet(screenkit::Console& console);

}  // namespace curesheet
