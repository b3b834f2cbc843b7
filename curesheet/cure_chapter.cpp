/*
 * Builds curesheet's treatment menu as constant data and runs it after the title card. The menu is
 * title rows, nine keyed entries each opening one topic's page sequence, and foot rows.
 * runCureSheet shows cureTitleCard and then hands the menu to screenkit::runMenu. The topic
 * sequences are only declared here, and the benchmark's cureKeys walks these same entries to
 * script a visit to every topic.
 */
#include "curesheet/cure_chapter.h"

#include "curesheet/treatment_topic.h"
#include "screenkit/framed_page.h"

namespace curesheet {

using screenkit::blankRow;
using screenkit::heading;
using screenkit::MenuEntry;
using screenkit::PageRow;
using screenkit::PageSequence;

// The topics. To add one: write its pages where the others are, define its PageSequence there,
// declare it here and give it an entry in the menu below.
extern const PageSequence acupunctureTopic;
extern const PageSequence alexanderTechniqueTopic;
extern const PageSequence astrologyTopic;
extern const PageSequence chiropracticTopic;
extern const PageSequence electroconvulsiveTherapyTopic;
extern const PageSequence faithHealingTopic;
extern const PageSequence healthTonicTopic;
extern const PageSequence herbalTopic;
extern const PageSequence homeopathicTopic;

namespace {

constexpr PageRow menuTitle[] = {blankRow, heading(30, "TREATMENT MENU I"), blankRow};

// key is what the user types to open an entry; line is the text shown for it.
constexpr MenuEntry menuEntries[] = {
    {.key = "1", .line = " (1)  ACUPUNCTURE", .opens = acupunctureTopic},
    {.key = "2", .line = " (2)  ALEXANDER TECHNIQUE", .opens = alexanderTechniqueTopic},
    {.key = "3",
     .line = {" (3)  ASTROLOGY ", quotationMark, "CURE", quotationMark},
     .opens = astrologyTopic},
    {.key = "4", .line = " (4)  CHIROPRACTIC ", .opens = chiropracticTopic},
    {.key = "5", .line = " (5)  ELECTROCONVULSIVE THERAPY", .opens = electroconvulsiveTherapyTopic},
    {.key = "6", .line = " (6)  FAITH HEALING ", .opens = faithHealingTopic},
    {.key = "7", .line = " (7)  HEALTH TONIC ", .opens = healthTonicTopic},
    {.key = "8", .line = " (8)  HERBAL", .opens = herbalTopic},
    {.key = "9", .line = " (9)  HOMEOPATHIC CURES", .opens = homeopathicTopic},
};

// The Q line is only text here, not an entry of the menu.
constexpr PageRow menuFoot[] = {
    blankRow,
    " (Q)  QUIT MENU",
    blankRow,
    blankRow,
    "Please enter number for information on a particular treatment",
    "or Q to quit menu.",
    blankRow,
};

}  // namespace

// constexpr, so the menu and the arrays it refers to are fixed before the program runs, and
// tour.cpp can walk the same entries to script every topic.
constexpr screenkit::Menu treatmentMenu{
    .rowsAbove = menuTitle,
    .entries = menuEntries,
    .rowsBelow = menuFoot,
    .retryRuleAtRow20 = true,
};

// The title card comes first, so the first key of a script answers it before the menu appears.
void runCureSheet(screenkit::Console& console) {
    screenkit::showTitleCard(console, cureTitleCard);
    screenkit::runMenu(console, treatmentMenu);
}

}  // namespace curesheet
