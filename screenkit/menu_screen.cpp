/*
 * Runs a menu drawn as page 1: it reads an answer at the prompt and returns the entry whose key
 * matches, ends the program on Q or q, and otherwise shows a retry box and draws the menu again.
 * runMenu repeats this forever, showing the chosen entry's pages and then the menu.
 */
#include "screenkit/menu_screen.h"

#include <string>

#include "screenkit/page_frame.h"
#include "screenkit/text.h"

namespace screenkit {
namespace {
constexpr std::string_view kPrompt = "Number ?     >>";
constexpr std::string_view kRetryMessage = "P L E A S E  T R Y  A G A I N";
}  // namespace

const MenuEntry& MenuScreen::choose() {
    for (;;) {
        draw();
        const std::string answer = console_.readLine(kPrompt);
        console_.writeTextAndEndLine();
        // Entries are checked before the quit answers, so an entry keyed Q would be chosen rather
        // than ending the program.
        for (const MenuEntry& entry : menu_.entries) {
            if (sameText(answer, entry.key)) return entry;
        }
        if (sameText(answer, "Q") || sameText(answer, "q")) console_.endProgram();
        showRetryBox();
    }
}

void MenuScreen::draw() {
    beginPage(console_, 1);
    for (const PageRow& row : menu_.rowsAbove) writeRow(console_, row);
    for (const MenuEntry& entry : menu_.entries) writeRow(console_, entry.line);
    for (const PageRow& row : menu_.rowsBelow) writeRow(console_, row);
}

void MenuScreen::showRetryBox() {
    drawFooter(console_, menu_.retryRuleAtRow20);
    console_.beep();
    console_.writeTextAndEndLine(kRetryMessage);
    console_.waitForOneKey();
}

void runMenu(Console& console, const Menu& menu) {
    MenuScreen screen(console, menu);
    for (;;) showPages(console, screen.choose().opens.pages, prompts::returnToMenu);
}

}  // namespace screenkit
