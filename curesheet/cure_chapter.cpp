#include "curesheet/cure_chapter.h"

#include <array>
#include <string>

#include "screenkit/text.h"

namespace curesheet {
namespace {

constexpr TextLine quitLine{" (Q)  QUIT MENU"};
constexpr TextLine instructionLine{"Please enter number for information on a particular treatment"};
constexpr TextLine orQuitLine{"or Q to quit menu."};

// Rows 4 to 20 of the menu: the prompt follows on row 21.
std::array<screenkit::MenuRow, 17> menuRowsOf(const TopicTable& topics) {
    std::array<screenkit::MenuRow, 17> rows{};
    std::size_t next = 1;  // row 4 stays blank
    for (const TreatmentTopic* topic : topics) rows[next++] = {topic->menuLine.pieces()};
    ++next;  // blank row 14
    rows[next++] = {quitLine.pieces()};
    next += 2;  // blank rows 16 and 17
    rows[next++] = {instructionLine.pieces()};
    rows[next++] = {orQuitLine.pieces()};
    return rows;  // blank row 20
}

std::array<std::string_view, 9> choiceKeysOf(const TopicTable& topics) {
    std::array<std::string_view, 9> keys{};
    for (std::size_t i = 0; i < topics.size(); ++i) keys[i] = topics[i]->choiceKey;
    return keys;
}

const TreatmentTopic& topicWithKey(std::string_view key) {
    for (const TreatmentTopic* topic : topicTable) {
        if (screenkit::sameText(topic->choiceKey, key)) return *topic;
    }
    // The menu hands back only keys of the table.
    return *topicTable.front();
}

}  // namespace

const screenkit::MenuLayout& treatmentMenu() {
    static const auto rows = menuRowsOf(topicTable);
    static const auto keys = choiceKeysOf(topicTable);
    static const screenkit::MenuLayout layout{
        .title = "TREATMENT MENU I",
        .titleColumn = 30,
        .bodyRows = rows,
        .choiceKeys = keys,
        .retryRuleAtRow20 = true,
    };
    return layout;
}

void showPage(screenkit::Console& console, const TreatmentPage& page, bool lastPage) {
    screenkit::beginPage(console, page.pageNumber);
    if (page.heading) {
        console.setCursorPosition(page.heading->row, page.heading->column);
        screenkit::writePieces(console, page.heading->text.pieces());
        console.writeTextAndEndLine();
    } else if (page.bodyStartRow != 2) {
        // A body on row 2 goes straight on under the header rule.
        console.setCursorPosition(page.bodyStartRow, 1);
    }
    for (const TextLine& line : page.bodyLines) screenkit::writePieces(console, line.pieces());
    screenkit::endPage(
        console, lastPage ? screenkit::prompts::returnToMenu : screenkit::prompts::continuePage);
}

void showTopic(screenkit::Console& console, const TreatmentTopic& topic) {
    for (std::size_t i = 0; i < topic.pages.size(); ++i) {
        showPage(console, topic.pages[i], i + 1 == topic.pages.size());
    }
}

void runCureSheet(screenkit::Console& console) {
    screenkit::showTitleCard(console, cureTitleCard);
    screenkit::MenuScreen menu(console, treatmentMenu());
    for (;;) showTopic(console, topicWithKey(menu.choose()));
}

}  // namespace curesheet
