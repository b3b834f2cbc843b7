#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "screenkit/console.h"
#include "screenkit/text_piece.h"

// The vocabulary of the framed pages every chapter is made of: a page is a table of rows, one
// screen row each, written from row 2 directly under the header rule; a chapter shows a
// sequence of pages, numbered from 1 in the order of the table.
namespace screenkit {

enum class RowKind : std::uint8_t {
    Text,      // pieces from column 1; no pieces for a blank row
    Heading,   // pieces from a column of their own
    Question,  // a yes/no question: the prompt, then the answer typed after it
    Score,     // "You scored nnn%."
    Count,     // "You answered yes to n out of N questions.  That comes out to nnn%."
};

template <typename T>
concept PieceOrText = std::same_as<T, TextPiece> || std::convertible_to<const T&, std::string_view>;

// One row of a page. Implicit from its pieces, so that the tables read as the rows they make: a
// row of one piece in normal colours is a plain string.
class PageRow {
  public:
    static constexpr std::size_t maxPieces = 5;

    constexpr PageRow() = default;

    template <PieceOrText... Pieces>
    constexpr PageRow(const Pieces&... pieces)
        : pieces_{asPiece(pieces)...}, count_(sizeof...(Pieces)) {
        static_assert(sizeof...(Pieces) <= maxPieces, "a row holds at most maxPieces pieces");
    }

    template <PieceOrText... Pieces>
    static constexpr PageRow heading(int column, const Pieces&... pieces) {
        PageRow row(pieces...);
        row.kind_ = RowKind::Heading;
        row.column_ = column;
        return row;
    }
    static constexpr PageRow question(std::string_view prompt) {
        PageRow row(prompt);
        row.kind_ = RowKind::Question;
        return row;
    }
    static constexpr PageRow ofKind(RowKind kind) {
        PageRow row;
        row.kind_ = kind;
        return row;
    }

    constexpr RowKind kind() const { return kind_; }
    constexpr int column() const { return column_; }
    constexpr std::span<const TextPiece> pieces() const { return {pieces_.data(), count_}; }
    constexpr bool isBlank() const { return kind_ == RowKind::Text && count_ == 0; }
    // The columns its pieces take from column 1, the blanks before a heading included.
    constexpr std::size_t width() const {
        std::size_t width = static_cast<std::size_t>(column_ - 1);
        for (const TextPiece& piece : pieces()) width += piece.text.size();
        return width;
    }

  private:
    static constexpr TextPiece asPiece(std::string_view text) { return {text}; }
    static constexpr TextPiece asPiece(const TextPiece& piece) { return piece; }

    std::array<TextPiece, maxPieces> pieces_{};
    std::size_t count_ = 0;
    RowKind kind_ = RowKind::Text;
    int column_ = 1;
};

inline constexpr PageRow blankRow{};
inline constexpr PageRow scoreRow = PageRow::ofKind(RowKind::Score);
inline constexpr PageRow countRow = PageRow::ofKind(RowKind::Count);

template <PieceOrText... Pieces>
constexpr PageRow heading(int column, const Pieces&... pieces) {
    return PageRow::heading(column, pieces...);
}
constexpr PageRow question(std::string_view prompt) {
    return PageRow::question(prompt);
}

// A piece in blue on black.
constexpr TextPiece highlighted(std::string_view text) {
    return {text, highlightColours};
}

struct FramedPage {
    std::span<const PageRow> rows;  // from row 2
};

// A chapter's pages in showing order; a menu entry opens one.
struct PageSequence {
    std::span<const FramedPage> pages;
};

inline constexpr int firstRowOfPage = 2;
inline constexpr int lastRowOfPage = 19;  // the footer rule follows on row 20

// The screen row of a page's row `index`.
constexpr int screenRowOf(std::size_t index) {
    return firstRowOfPage + static_cast<int>(index);
}

// The questions of all the pages: the divisor of the score.
constexpr int questionCount(std::span<const FramedPage> pages) {
    int count = 0;
    for (const FramedPage& page : pages) {
        for (const PageRow& row : page.rows) count += row.kind() == RowKind::Question ? 1 : 0;
    }
    return count;
}

// What every table of pages keeps to, checked where it is written: each page fits between the
// header rule and the footer, every row on its screen row; and where there are questions, all
// come before the first result row, and a result row follows them.
constexpr bool fitsTheFrame(std::span<const FramedPage> pages) {
    for (const FramedPage& page : pages) {
        if (page.rows.size() > static_cast<std::size_t>(lastRowOfPage - firstRowOfPage + 1)) {
            return false;
        }
        for (const PageRow& row : page.rows) {
            if (row.width() > static_cast<std::size_t>(ScreenModel::columnCount)) return false;
        }
    }
    return true;
}

constexpr bool asksBeforeItScores(std::span<const FramedPage> pages) {
    bool asked = false;
    bool scored = false;
    for (const FramedPage& page : pages) {
        for (const PageRow& row : page.rows) {
            switch (row.kind()) {
                case RowKind::Question:
                    if (scored) return false;
                    asked = true;
                    break;
                case RowKind::Score:
                case RowKind::Count:
                    if (!asked) return false;
                    scored = true;
                    break;
                case RowKind::Text:
                case RowKind::Heading:
                    break;
            }
        }
    }
    return asked == scored;
}

constexpr bool isWellFormed(std::span<const FramedPage> pages) {
    return fitsTheFrame(pages) && asksBeforeItScores(pages);
}

// Writes one row at the cursor and ends its line. A question, score or count row needs the
// questionnaire of its pages.
class YesNoQuiz;
void writeRow(Console& console, const PageRow& row, YesNoQuiz* questionnaire = nullptr);

// Shows the pages in order, numbered from 1, each waiting for a key at its footer: "PRESS ANY
// KEY TO CONTINUE", on the last page `lastPrompt`. Pages with questions are asked as one
// questionnaire, counted from 0. Returns with the screen cleared.
void showPages(Console& console, std::span<const FramedPage> pages, std::string_view lastPrompt);

}  // namespace screenkit
