/*
 * Draws a run of framed pages. `showPages` makes one `YesNoQuiz`, sized by `questionCount` over
 * all the pages. Each page is numbered from 1 by `beginPage`, its rows are drawn in order by
 * `writeRow`, and it is closed by `endPage`. Every page but the last gets the continue prompt; the
 * last gets the caller's prompt. Question, Score and Count rows are sent to the questionnaire, and
 * Text and Heading rows are written directly.
 */
#include "screenkit/framed_page.h"

#include <stdexcept>

#include "screenkit/page_frame.h"
#include "screenkit/yes_no_quiz.h"

namespace screenkit {

void writeRow(Console& console, const PageRow& row, YesNoQuiz* questionnaire) {
    // Only Text and Heading rows can be drawn without a questionnaire; any other kind with a null
    // questionnaire throws `std::logic_error`.
    if (row.kind() != RowKind::Text && row.kind() != RowKind::Heading && !questionnaire) {
        throw std::logic_error("a questionnaire row on pages without questions");
    }
    switch (row.kind()) {
        case RowKind::Heading:
            // A heading first moves to its own column; a Text row is written wherever the cursor
            // stands.
            console.moveToColumn(row.column());
            writePieces(console, row.pieces());
            break;
        case RowKind::Text:
            writePieces(console, row.pieces());
            break;
        case RowKind::Question:
            questionnaire->askQuestion(row.pieces().front().text);
            break;
        case RowKind::Score:
            questionnaire->writeScoreLine();
            break;
        case RowKind::Count:
            questionnaire->writeCountLine();
            break;
    }
}

void showPages(Console& console, std::span<const FramedPage> pages, std::string_view lastPrompt) {
    // One questionnaire for all pages, so a result row on the last page counts yes answers given
    // on earlier pages.
    YesNoQuiz questionnaire(console, questionCount(pages));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        beginPage(console, static_cast<int>(i + 1));
        for (const PageRow& row : pages[i].rows) writeRow(console, row, &questionnaire);
        // For a single page, `i + 1 == pages.size()` holds at once, so that page gets
        // `lastPrompt`.
        endPage(console, i + 1 == pages.size() ? lastPrompt : prompts::continuePage);
    }
}

}  // namespace screenkit
