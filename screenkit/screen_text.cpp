/*
 * Turns a screen into UTF-8 text: screenRows maps each cell's code through glyphOf and trims
 * trailing blanks per row, and screenText joins those rows while dropping trailing empty ones.
 */
#include "screenkit/screen_text.h"

#include <utility>

namespace screenkit {

std::vector<std::string> screenRows(const ScreenModel& screen, const GlyphOf& glyphOf) {
    std::vector<std::string> rows;
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        std::string line;
        std::size_t shown = 0;  // the length of `line` up to its last glyph that is not a blank
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            const char32_t glyph = glyphOf(screen.cell(row, column).code);
            appendUtf8(line, glyph);
            // Recording the byte size rather than a column keeps multi-byte glyphs whole; a row
            // "ab" then blanks trims to 2 bytes.
            if (glyph != U' ') shown = line.size();
        }
        line.resize(shown);
        rows.push_back(std::move(line));
    }
    return rows;
}

std::string screenText(const ScreenModel& screen, const GlyphOf& glyphOf) {
    const std::vector<std::string> rows = screenRows(screen, glyphOf);
    std::size_t used = rows.size();
    while (used > 0 && rows[used - 1].empty()) --used;
    std::string text;
    for (std::size_t i = 0; i < used; ++i) text += rows[i] + "\n";
    return text;
}

}  // namespace screenkit
