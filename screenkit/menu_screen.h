#pragma once

#include <span>
#include <string_view>

#include "screenkit/console.h"
#include "screenkit/framed_page.h"

namespace screenkit {

// One choice of a menu: the answer that chooses it, its row on the menu, and the pages it opens.
struct MenuEntry {
    std::string_view key;
    PageRow line;
    const PageSequence& opens;
};

struct Menu {
    std::span<const PageRow> rowsAbove;  // from row 2: the title and the blank rows around it
    std::span<const MenuEntry> entries;  // a row each, in the order of the table
    std::span<const PageRow> rowsBelow;  // the last lies directly above the prompt
    bool retryRuleAtRow20;
};

// The row of a menu's prompt, directly below its rows.
constexpr int promptRowOf(const Menu& menu) {
    return screenRowOf(menu.rowsAbove.size() + menu.entries.size() + menu.rowsBelow.size());
}

// A menu drawn as page 1 of its own sequence.
class MenuScreen {
  public:
    MenuScreen(Console& console, const Menu& menu) : console_(console), menu_(menu) {}

    // Reads answers until one is the key of an entry, and returns that entry. "Q" or "q" ends
    // the program with the menu and the answer left on the screen. Any other answer gets the
    // retry box and the menu anew.
    const MenuEntry& choose();

  private:
    void draw();
    void showRetryBox();

    Console& console_;
    const Menu& menu_;
};

// A chapter built on a menu: the menu, then the pages of the entry chosen, the last one
// returning to the menu, and so on until a quit at the menu ends the program.
[[noreturn]] void runMenu(Console& console, const Menu& menu);

}  // namespace screenkit
