/*
 * Reads the SVG that svgOfScreen writes back into a grid of cells, so tests can check a picture
 * cell by cell. The SVG is read one line at a time. Each line must match one element form exactly:
 * background rectangle, text run, placed glyph, cursor, or a known line that carries no cell data.
 * Anything else is a test failure. Positions are turned back into rows and columns with the layout
 * constants. Problems are reported as non-fatal gtest failures, so reading continues and returns
 * whatever it could read. A second reader pulls a drawn glyph's path out as horizontal and
 * vertical lines.
 */
#include "tools/screen_pictures/tests/svg_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "screenkit/cp437.h"
#include "tools/screen_pictures/svg_screen.h"

namespace screenpictures::testing {
namespace {

// The text of an element as written in the picture: markup characters only as entities.
std::string unescaped(std::string_view escaped) {
    // Only these three entities are expected; quotes are not escaped in element text.
    const std::array<std::pair<std::string_view, char>, 3> entities = {{
        {"&lt;", '<'},
        {"&gt;", '>'},
        {"&amp;", '&'},
    }};
    std::string text;
    for (std::size_t i = 0; i < escaped.size();) {
        // A raw < or > in element text means the writer did not escape it.
        EXPECT_TRUE(escaped[i] != '<' && escaped[i] != '>') << "bare markup in " << escaped;
        if (escaped[i] != '&') {
            text += escaped[i++];
            continue;
        }
        // Finds the entity that starts at position i. An unknown or unterminated & is reported as
        // a failure and kept as a literal character.
        const auto entity = std::ranges::find_if(
            entities, [&](const auto& e) { return escaped.substr(i).starts_with(e.first); });
        if (entity == entities.end()) {
            ADD_FAILURE() << "bare & in " << escaped;
            text += escaped[i++];
            continue;
        }
        text += entity->second;
        i += entity->first.size();
    }
    return text;
}

// Integer division maps any x inside a cell to that cell: x = 12 gives column 1, x = 23 still
// gives column 1, and x = 24 gives column 2.
int columnOfX(int x) {
    return (x - layout::margin) / layout::cellWidth + 1;
}
// Both a rectangle's top and a text baseline fall inside their own row: baseline y = 30 gives (30
// − 12) / 24 + 1 = row 1.
int rowOfY(int y) {
    return (y - layout::margin) / layout::cellHeight + 1;
}

// The palette index and blink flag read from a class attribute such as "c14 blink".
struct ColourClass {
    int colour;
    bool blinks;
};

ColourClass colourClassOf(const std::string& name) {
    // The class must be exactly "c" followed by a number, optionally followed by " blink"; nothing
    // else is allowed.
    static const std::regex pattern(R"(c(\d+)( blink)?)");
    std::smatch match;
    EXPECT_TRUE(std::regex_match(name, match, pattern)) << name;
    return {std::stoi(match[1]), match[2].matched};
}

}  // namespace

ShownScreen shownScreenOfSvg(std::string_view svgText) {
    const std::string svg(svgText);
    ShownScreen shown;
    // Takes the first <title>. Its content must be on one line, because . does not match a
    // newline.
    static const std::regex title(R"(<title>(.*)</title>)");
    static const std::regex background(
        R"re(^<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" class="c(\d+)"/>$)re");
    static const std::regex text(
        R"re(^<text x="(\d+)" y="(\d+)" class="([^"]+)" textLength="(\d+)">(.*)</text>$)re");
    static const std::regex glyph(
        R"re(^<use href="#g(\d+)" x="(\d+)" y="(\d+)" class="([^"]+)"/>$)re");
    static const std::regex cursor(
        R"re(^<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" class="cursor c\d+"/>$)re");
    // Lines that carry no cell data: the svg wrapper, style rules, glyph definitions in defs, and
    // the full-picture background rectangle (the only rect written without x).
    static const std::regex known(
        R"re(^(<svg .*|</svg>|<title>.*|<style>|</style>|<defs>|</defs>|<g id=.*|text\{.*|\.c\d+\{.*|\.blink\{.*|<rect width=.*)$)re");

    std::smatch match;
    if (std::regex_search(svg, match, title)) shown.title = unescaped(match[1].str());

    // Every element must sit on a line of its own, because each pattern is anchored to a whole
    // line.
    std::size_t start = 0;
    while (start < svg.size()) {
        std::size_t end = svg.find('\n', start);
        if (end == std::string::npos) end = svg.size();
        const std::string line = svg.substr(start, end - start);
        start = end + 1;
        // One rectangle covers consecutive cells of one row: a width of 108 covers 108 / 12 = 9
        // cells.
        if (std::regex_match(line, match, background)) {
            const int row = rowOfY(std::stoi(match[2]));
            const int first = columnOfX(std::stoi(match[1]));
            const int count = std::stoi(match[3]) / layout::cellWidth;
            EXPECT_EQ(std::stoi(match[4]), layout::cellHeight) << line;
            for (int column = first; column < first + count; ++column) {
                shown.at(row, column).background = std::stoi(match[5]);
            }
        } else if (std::regex_match(line, match, text)) {
            const int row = rowOfY(std::stoi(match[2]));
            // The text's y must be exactly the baseline of its row; for row 3 that is 12 + 2 × 24
            // + 18 = 78.
            EXPECT_EQ(std::stoi(match[2]),
                      layout::margin + (row - 1) * layout::cellHeight + layout::baseline)
                << line;
            const int first = columnOfX(std::stoi(match[1]));
            const ColourClass colour = colourClassOf(match[3]);
            // The text is converted back to CP437 so that each byte is one cell, even where one
            // glyph takes several UTF-8 bytes.
            const std::string codes = screenkit::cp437OfUtf8(unescaped(match[5].str()));
            // textLength must be 12 units per cell, so the viewer stretches the text to fit the
            // grid; a run of 5 cells needs 60.
            EXPECT_EQ(std::stoi(match[4]), static_cast<int>(codes.size()) * layout::cellWidth)
                << line;
            // A later element that covers the same cell overwrites its code, foreground and blink
            // flag.
            for (std::size_t i = 0; i < codes.size(); ++i) {
                ShownCell& cell = shown.at(row, first + static_cast<int>(i));
                cell.code = static_cast<std::uint8_t>(codes[i]);
                cell.foreground = colour.colour;
                cell.blinks = colour.blinks;
            }
        } else if (std::regex_match(line, match, glyph)) {
            ShownCell& cell = shown.at(rowOfY(std::stoi(match[3])), columnOfX(std::stoi(match[2])));
            const ColourClass colour = colourClassOf(match[4]);
            // The glyph's code comes from the referenced definition's id, g followed by the code.
            cell.code = static_cast<std::uint8_t>(std::stoi(match[1]));
            cell.foreground = colour.colour;
            cell.blinks = colour.blinks;
        } else if (std::regex_match(line, match, cursor)) {
            // Only the cursor's height is kept. Its class "cursor cN" cannot match the background
            // pattern, which needs the class to be exactly "cN".
            shown.cursor = ShownCursor{.row = rowOfY(std::stoi(match[2])),
                                       .column = columnOfX(std::stoi(match[1])),
                                       .height = std::stoi(match[4])};
        } else {
            // Blank lines and known lines are allowed; any other line fails the test.
            EXPECT_TRUE(line.empty() || std::regex_match(line, known)) << "unknown: " << line;
        }
    }
    return shown;
}

// Uses only the first path of definition g<code>. Each "Mx yVn" or "Mx yHn" step becomes one line,
// so "M6 0V24" gives (6,0)–(6,24). Path steps in any other form are skipped without a failure.
std::vector<GlyphLine> glyphLinesOfSvg(std::string_view svgText, std::uint8_t code) {
    const std::string svg(svgText);
    const std::regex definition("<g id=\"g" + std::to_string(code) +
                                "\"[^>]*><path d=\"([^\"]*)\"");
    std::smatch match;
    std::vector<GlyphLine> lines;
    // With no definition for the code, the failure is reported and an empty list is returned.
    if (!std::regex_search(svg, match, definition)) {
        ADD_FAILURE() << "no drawn glyph " << static_cast<int>(code);
        return lines;
    }
    static const std::regex move(R"(M(\d+) (\d+)([VH])(\d+))");
    const std::string path = match[1];
    for (auto it = std::sregex_iterator(path.begin(), path.end(), move);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& step = *it;
        const int x = std::stoi(step[1]);
        const int y = std::stoi(step[2]);
        const int to = std::stoi(step[4]);
        lines.push_back(step[3] == "V" ? GlyphLine{x, y, x, to} : GlyphLine{x, y, to, y});
    }
    return lines;
}

}  // namespace screenpictures::testing
