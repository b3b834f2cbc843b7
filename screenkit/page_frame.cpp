/*
 * Draws the frame that pages and the title screen share: a double rule with the page number on row
 * 1, a 70-column footer box on rows 21 to 23 with a prompt written inside it, and the title card's
 * stack of chapter cards. Each drawing routine leaves the cursor where its caller writes next.
 * endPage and showTitleCard wait for one key and clear the screen before returning.
 */
#include "screenkit/page_frame.h"

#include <array>
#include <string>

#include "screenkit/cp437.h"

namespace screenkit {
namespace {

// The card stack as stored: written from column 10, one line per row from row 1. Row 1 ends
// in a tee and row 9 in three blanks; the title card mends both cells after the labels behind.
constexpr std::array<std::string_view, 19> kCardStackArt = {
    "            ┌──ZR───────────────────────────────────┬",
    "            │                                       │",
    "         ┌──┴────────────────────────────────────┬══╡",
    "         │                                       │  │",
    "      ┌──┴────────────────────────────────────┬══╡  │",
    "      │                                       │  │  │",
    "   ┌──┴────────────────────────────────────┬══╡  │  │",
    "   │                                       │  │  │  │",
    "┌──┴────────────────────────────────────┬══╡  │  │   ",
    "│                                       │  │  │  │  │",
    "╞═══════════════════════════════════════╡  │  │  ├──┘",
    "│                                       │  │  │  │",
    "│                                       │  │  ├──┘",
    "│                                       │  │  │",
    "│                                       │  ├──┘",
    "│                                       │  │",
    "│                                       ├──┘",
    "│                                       │",
    "└───────────────────────────────────────┘ ",
};

constexpr std::array<std::string_view, 5> kChapterLabels = {
    "            Chapter I                ", "            Chapter II               ",
    "            Chapter III              ", "            Chapter IV               ",
    "            Chapter V                ",
};

constexpr std::string_view kStartPrompt =
    "  P R E S S   A N Y   K E Y   TO   S T A R T   P R O G R A M";

constexpr int kFrameWidth = 70;

// The label of the card `depth` places behind the front card.
std::string_view chapterLabelBehind(int frontChapter, int depth) {
    // Labels cycle through the five chapters: front chapter 3 at depth 4 gives index (2 + 4) % 5 =
    // 1, "Chapter II".
    return kChapterLabels[(frontChapter - 1 + depth) % 5];
}

// A row of the frame: its first glyph, the middle one repeated, and its last glyph.
std::string frameRow(std::string_view first, std::string_view middle, std::string_view last) {
    std::string row = cp437OfUtf8(first);
    // Only the first byte of the converted middle glyph is repeated, 68 times, so every frame row
    // is 70 cells wide.
    row.append(kFrameWidth - 2, cp437OfUtf8(middle).front());
    return row + cp437OfUtf8(last);
}

void writeDoubleRule(Console& console) {
    console.writeText(frameRow("═", "═", "═"));
}

}  // namespace

void showTitleCard(Console& console, const TitleCard& card) {
    console.clearScreen();
    // The art goes down first, one row per line from row 1; the labels and mended cells below are
    // written over it afterwards.
    for (std::string_view line : kCardStackArt) {
        console.moveToColumn(10);
        console.writeTextAndEndLine(cp437OfUtf8(line));
    }

    console.setColour(inverseColours);
    // The rearmost card's label, four places behind the front card, in inverse colours.
    console.setCursorPosition(2, 24);
    console.writeTextAndEndLine(chapterLabelBehind(card.frontChapter, 4));

    console.setColour(normalColours);
    // Normal colours again before mending the tee on row 1 and the gap on row 9 at column 62.
    console.setCursorPosition(1, 62);
    console.writeTextAndEndLine(cp437OfUtf8("┐"));
    console.setCursorPosition(9, 62);
    console.writeTextAndEndLine(cp437OfUtf8("│"));

    console.setColour(inverseColours);
    struct LabelPlace {
        int row;
        int column;
        int depth;
    };
    // Each entry is row, column and depth; each card nearer the front sits two rows lower and
    // three columns further left.
    constexpr std::array<LabelPlace, 4> kNearerLabels = {
        {{4, 21, 3}, {6, 18, 2}, {8, 15, 1}, {10, 12, 0}}};
    for (const LabelPlace& place : kNearerLabels) {
        console.setCursorPosition(place.row, place.column);
        console.writeTextAndEndLine(chapterLabelBehind(card.frontChapter, place.depth));
    }
    // The front card's label and its column come from the card itself, not from the chapter table.
    console.setCursorPosition(15, card.frontLabelColumn);
    console.writeTextAndEndLine(card.frontLabel);
    console.setColour(normalColours);

    drawFooterBox(console);
    // drawFooterBox left the cursor inside the box at row 22 column 5, so the prompt lands there.
    console.writeTextAndEndLine(kStartPrompt);
    console.waitForOneKey();
    console.clearScreen();
}

void beginPage(Console& console, int pageNumber) {
    console.clearScreen();
    console.setCursorPosition(1, 1);
    writeDoubleRule(console);
    // The page number is written over the middle of the rule; ending that line moves the cursor
    // off row 1 for the page's rows.
    console.setCursorPosition(1, 33);
    console.writeTextAndEndLine(" PAGE " + std::to_string(pageNumber) + " ");
}

void drawFooterBox(Console& console) {
    console.setCursorPosition(21, 1);
    console.writeText(frameRow("╔", "═", "╗"));
    console.setCursorPosition(22, 1);
    console.writeText(cp437OfUtf8("║"));
    console.moveToColumn(kFrameWidth);
    console.writeText(cp437OfUtf8("║"));
    console.setCursorPosition(23, 1);
    console.writeText(frameRow("╚", "═", "╝"));
    // Leaves the cursor inside the box, where callers write their prompt.
    console.setCursorPosition(22, 5);
}

void drawFooter(Console& console, bool ruleAtRow20) {
    // Without the flag the rule is drawn wherever the cursor already is, directly under whatever
    // was written last.
    if (ruleAtRow20) console.setCursorPosition(20, 1);
    writeDoubleRule(console);
    drawFooterBox(console);
}

// The rule always goes on row 20 here, then the prompt in the box, one key, and a cleared screen.
void endPage(Console& console, std::string_view prompt) {
    drawFooter(console, true);
    console.writeTextAndEndLine(prompt);
    console.waitForOneKey();
    console.clearScreen();
}

}  // namespace screenkit
