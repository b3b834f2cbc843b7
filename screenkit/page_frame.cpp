#include "page_frame.h"

#include <array>
#include <string>

#include "cp437.h"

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

constexpr char kDoubleRule = '\xCD';
constexpr int kFrameWidth = 70;

// The label of the card `depth` places behind the front card.
std::string_view chapterLabelBehind(int frontChapter, int depth) {
    return kChapterLabels[(frontChapter - 1 + depth) % 5];
}

void writeDoubleRule(Console& console) {
    console.writeText(std::string(kFrameWidth, kDoubleRule));
}

}  // namespace

void showTitleCard(Console& console, const TitleCard& card) {
    console.clearScreen();
    for (std::string_view line : kCardStackArt) {
        console.moveToColumn(10);
        console.writeTextAndEndLine(cp437OfUtf8(line));
    }

    console.setColour(inverseColours);
    console.setCursorPosition(2, 24);
    console.writeTextAndEndLine(chapterLabelBehind(card.frontChapter, 4));

    console.setColour(normalColours);
    console.setCursorPosition(1, 62);
    console.writeTextAndEndLine(console.characterByCode(191));
    console.setCursorPosition(9, 62);
    console.writeTextAndEndLine(console.characterByCode(179));

    console.setColour(inverseColours);
    struct LabelPlace {
        int row;
        int column;
        int depth;
    };
    constexpr std::array<LabelPlace, 4> kNearerLabels = {
        {{4, 21, 3}, {6, 18, 2}, {8, 15, 1}, {10, 12, 0}}};
    for (const LabelPlace& place : kNearerLabels) {
        console.setCursorPosition(place.row, place.column);
        console.writeTextAndEndLine(chapterLabelBehind(card.frontChapter, place.depth));
    }
    console.setCursorPosition(15, card.frontLabelColumn);
    console.writeTextAndEndLine(card.frontLabel);
    console.setColour(normalColours);

    drawFooterBox(console);
    console.writeTextAndEndLine(kStartPrompt);
    console.waitForOneKey();
    console.clearScreen();
}

void beginPage(Console& console, int pageNumber) {
    console.clearScreen();
    console.setCursorPosition(1, 1);
    writeDoubleRule(console);
    console.setCursorPosition(1, 33);
    console.writeTextAndEndLine(" PAGE " + std::to_string(pageNumber) + " ");
}

void drawFooterBox(Console& console) {
    console.setCursorPosition(21, 1);
    writeDoubleRule(console);
    console.setCursorPosition(23, 1);
    console.writeText(console.characterByCode(205));
    console.writeText(std::string(kFrameWidth - 1, kDoubleRule));
    console.setCursorPosition(22, 1);
    console.writeText(console.characterByCode(186));
    console.moveToColumn(kFrameWidth);
    console.writeTextAndEndLine(console.characterByCode(186));

    struct Corner {
        int row;
        int column;
        int code;
    };
    constexpr std::array<Corner, 4> kCorners = {
        {{21, 1, 201}, {21, 70, 187}, {23, 1, 200}, {23, 70, 188}}};
    for (const Corner& corner : kCorners) {
        console.setCursorPosition(corner.row, corner.column);
        console.writeTextAndEndLine(console.characterByCode(corner.code));
    }
    console.setCursorPosition(22, 5);
}

void drawFooter(Console& console, bool ruleAtRow20) {
    if (ruleAtRow20) console.setCursorPosition(20, 1);
    writeDoubleRule(console);
    drawFooterBox(console);
}

void endPage(Console& console, std::string_view prompt) {
    drawFooter(console, true);
    console.writeTextAndEndLine(prompt);
    console.waitForOneKey();
    console.clearScreen();
}

}  // namespace screenkit
