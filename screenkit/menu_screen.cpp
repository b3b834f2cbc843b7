#include "screenkit/menu_screen.h"

#include "screenkit/page_frame.h"
#include "screenkit/text.h"

namespace screenkit {
namespace {
constexpr std::string_view kPrompt = "Number ?     >>";
constexpr std::string_view kRetryMessage = "P L E A S E  T R Y  A G A I N";
}  // namespace

std::string MenuScreen::choose() {
    for (;;) {
        draw();
        std::string answer = console_.readLine(kPrompt);
        console_.writeTextAndEndLine();
        for (std::string_view key : layout_.choiceKeys) {
            if (sameText(answer, key)) return answer;
        }
        if (sameText(answer, "Q") || sameText(answer, "q")) console_.endProgram();
        showRetryBox();
    }
}

void MenuScreen::draw() {
    beginPage(console_, 1);
    console_.setCursorPosition(3, layout_.titleColumn);
    console_.writeTextAndEndLine(layout_.title);
    for (const MenuRow& row : layout_.bodyRows) writePieces(console_, row.pieces);
}

void MenuScreen::showRetryBox() {
    drawFooter(console_, layout_.retryRuleAtRow20);
    console_.beep();
    console_.writeTextAndEndLine(kRetryMessage);
    console_.waitForOneKey();
}

}  // namespace screenkit
