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

}  // namespace screenkit::testing
