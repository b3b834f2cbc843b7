#pragma once

#include <span>
#include <string>
#include <string_view>

#include "screenkit/console.h"
#include "screenkit/text_piece.h"

namespace screenkit {

// One row below a menu's title: no pieces for a blank row.
struct MenuRow {
    std::span<const TextPiece> pieces;
};

struct MenuLayout {
    std::string_view title;  // on row 3
    int titleColumn;
    std::span<const MenuRow> bodyRows;  // from row 4; the last lies directly above the prompt
    std::span<const std::string_view> choiceKeys;
    bool retryRuleAtRow20;
};

// A numbered menu drawn as page 1 of its own sequence.
class MenuScreen {
  public:
    MenuScreen(Console& console, const MenuLayout& layout) : console_(console), layout_(layout) {}

    // Reads answers until one is a choice key, which it returns. "Q" or "q" ends the program
    // with the menu and the answer left on the screen. Any other answer gets the retry box and
    // the menu anew.
    std::string choose();

  private:
    void draw();
    void showRetryBox();

    Console& console_;
    const MenuLayout& layout_;
};

}  // namespace screenkit
