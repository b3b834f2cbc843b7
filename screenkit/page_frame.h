#pragma once

#include <string_view>

#include "screenkit/console.h"

namespace screenkit {

// The stack of five chapter cards that opens every program, with its own chapter in front.
struct TitleCard {
    int frontChapter;  // 1 to 5
    std::string_view frontLabel;
    int frontLabelColumn;  // on row 15
};

// Clears the screen, draws the title card, waits for one key and clears the screen again.
void showTitleCard(Console& console, const TitleCard& card);

// Clears the screen and draws the header rule with " PAGE n "; leaves the cursor at row 2,
// column 1.
void beginPage(Console& console, int pageNumber);
// The double box on rows 21 to 23; leaves the cursor at row 22, column 5.
void drawFooterBox(Console& console);
// The footer rule (on row 20, or from the cursor) and the box.
void drawFooter(Console& console, bool ruleAtRow20);
// The footer with `prompt` in its box, one key, and a cleared screen.
void endPage(Console& console, std::string_view prompt);

namespace prompts {
inline constexpr std::string_view continuePage = "PRESS ANY KEY TO CONTINUE";
inline constexpr std::string_view returnToMenu = "PRESS ANY KEY TO RETURN TO MENU";
}  // namespace prompts

}  // namespace screenkit
