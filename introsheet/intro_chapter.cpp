#include "introsheet/intro_chapter.h"

namespace introsheet {

void showIntroPage(screenkit::Console& console, const IntroPage& page) {
    screenkit::beginPage(console, page.pageNumber);
    console.setCursorPosition(page.bodyStartRow, 1);
    for (std::string_view line : page.bodyLines) console.writeTextAndEndLine(line);
    screenkit::endPage(console, page.footerPrompt);
}

void runIntroSheet(screenkit::Console& console) {
    screenkit::showTitleCard(console, introTitleCard);
    for (const IntroPage& page : introPages) showIntroPage(console, page);
    console.endProgram();
}

}  // namespace introsheet
