#pragma once

#include <string>
#include <vector>

#include "screenkit/screen_model.h"
#include "screenkit/screen_text.h"

namespace screenkit::testing {

// Expected rows as the figures show them: row 1 first, trailing blanks dropped; rows not given
// are blank.
inline std::vector<std::string> rowsOf(std::vector<std::string> rows) {
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    rows.resize(ScreenModel::rowCount);
    return rows;
}

// The rows of an expected figure written as one raw string literal, one line per row.
inline std::vector<std::string> rowsOfFigure(std::string_view figure) {
    std::vector<std::string> rows;
    if (figure.starts_with('\n')) figure.remove_prefix(1);
    std::size_t start = 0;
    while (start < figure.size()) {
        const std::size_t end = figure.find('\n', start);
        rows.emplace_back(figure.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return rowsOf(std::move(rows));
}

// Rows joined into one text, so that a failing comparison shows a line-by-line difference.
inline std::string asText(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// The cells in other colours than the normal pair, as "row:column:foreground/background:text",
// one run of cells of the same colours each.
inline std::vector<std::string> colouredRuns(const ScreenModel& screen) {
    std::vector<std::string> runs;
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount;) {
            const ColourPair colour = screen.cell(row, column).colour;
            if (colour == normalColours) {
                ++column;
                continue;
            }
            std::string run = std::to_string(row) + ":" + std::to_string(column) + ":" +
                              std::to_string(colour.foreground) + "/" +
                              std::to_string(colour.background) + ":";
            for (; column <= ScreenModel::columnCount && screen.cell(row, column).colour == colour;
                 ++column) {
                run += static_cast<char>(screen.cell(row, column).code);
            }
            runs.push_back(run);
        }
    }
    return runs;
}

// A run of the double rule glyph, as the screens show it in UTF-8.
inline std::string doubleRule(int length) {
    std::string rule;
    for (int i = 0; i < length; ++i) rule += "═";
    return rule;
}

// The finished title card of chapter I, inverse areas aside.
inline constexpr std::string_view introductionTitleCardFigure = R"(
                     ┌──ZR───────────────────────────────────┐
                     │             Chapter V                 │
                  ┌──┴────────────────────────────────────┬══╡
                  │             Chapter IV                │  │
               ┌──┴────────────────────────────────────┬══╡  │
               │             Chapter III               │  │  │
            ┌──┴────────────────────────────────────┬══╡  │  │
            │             Chapter II                │  │  │  │
         ┌──┴────────────────────────────────────┬══╡  │  │  │
         │             Chapter I                 │  │  │  │  │
         ╞═══════════════════════════════════════╡  │  │  ├──┘
         │                                       │  │  │  │
         │                                       │  │  ├──┘
         │                                       │  │  │
         │              INTRODUCTION             │  ├──┘
         │                                       │  │
         │                                       ├──┘
         │                                       │
         └───────────────────────────────────────┘

╔════════════════════════════════════════════════════════════════════╗
║     P R E S S   A N Y   K E Y   TO   S T A R T   P R O G R A M     ║
╚════════════════════════════════════════════════════════════════════╝
)";

}  // namespace screenkit::testing
