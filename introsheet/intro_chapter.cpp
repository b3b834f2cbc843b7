/*
 * Runs chapter I: the title card, then every page with the end-of-chapter prompt, then ends the
 * program.
 */
#include "introsheet/intro_chapter.h"

namespace introsheet {

void runIntroSheet(screenkit::Console& console) {
    screenkit::showTitleCard(console, introTitleCard);
    screenkit::showPages(console, introPages, endOfChapterPrompt);
    console.endProgram();
}

}  // namespace introsheet
