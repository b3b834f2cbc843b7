/*
 * Checks that the series pictures, drawn by svgOfPicture and read back cell by cell through
 * shownScreenOfSvg, show the screens they are named after. Each test looks a picture up by file
 * name, turns its SVG back into cells, and compares text or palette indices. The title card is
 * checked against its whole figure, including which cells are inverse. Parameterised cases look
 * for single rows in several pictures. The treatment page is checked for exactly one blue word.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "screenkit/cp437.h"
#include "screenkit/tests/screen_test_support.h"
#include "tools/screen_pictures/pictures.h"
#include "tools/screen_pictures/tests/svg_cells.h"

namespace screenpictures {
namespace {

using testing::ShownScreen;
using testing::shownScreenOfSvg;

// Linear search by file name; a name with no picture throws an exception carrying that name, which
// ends the test.
const Picture& pictureNamed(std::string_view fileName) {
    for (const Picture& picture : seriesPictures()) {
        if (picture.fileName == fileName) return picture;
    }
    throw std::invalid_argument(std::string(fileName));
}

// The rows the picture shows, as UTF-8 text with trailing blanks dropped, one line each.
std::string shownText(ShownScreen& shown) {
    std::string text;
    for (int row = 1; row <= screenkit::ScreenModel::rowCount; ++row) {
        std::string codes;
        for (int column = 1; column <= screenkit::ScreenModel::columnCount; ++column) {
            // Cells that no SVG element covers keep the default code ' ', so they read back as
            // blanks. Each code is one CP437 byte, converted to UTF-8 for the whole row below.
            codes += static_cast<char>(shown.at(row, column).code);
        }
        // On an all-blank row, find_last_not_of returns npos and npos + 1 wraps to 0, so the whole
        // row is erased and the line is empty.
        codes.erase(codes.find_last_not_of(' ') + 1);
        text += screenkit::utf8OfCp437(codes) + "\n";
    }
    return text;
}

TEST(SeriesPictures, TitleCardOfChapterOneShowsEveryCellOfTheCard) {
    ShownScreen shown = shownScreenOfSvg(svgOfPicture(pictureNamed("introsheet-title-card.svg")));

    EXPECT_EQ(shownText(shown), screenkit::testing::asText(screenkit::testing::rowsOfFigure(
                                    screenkit::testing::introductionTitleCardFigure)));

    struct Area {
        int row, firstColumn, lastColumn;
    };
    // Rows 2 to 10 (even rows) each have a 37-cell inverse bar that starts 3 columns further left
    // on each row, e.g. 24–60, then 21–57. Row 15 has a 14-cell bar at columns 24–37.
    const Area inverseAreas[] = {{2, 24, 60}, {4, 21, 57},  {6, 18, 54},
                                 {8, 15, 51}, {10, 12, 48}, {15, 24, 37}};
    for (int row = 1; row <= screenkit::ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= screenkit::ScreenModel::columnCount; ++column) {
            const bool inverse = std::ranges::any_of(inverseAreas, [&](const Area& area) {
                return row == area.row && column >= area.firstColumn && column <= area.lastColumn;
            });
            const testing::ShownCell& cell = shown.at(row, column);
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            // Inverse cells are palette 0 on 7 and all other cells are 7 on 0. The foreground is
            // checked only under a glyph, because a blank cell may have no text element and then
            // reads as -1.
            EXPECT_EQ(cell.background, inverse ? 7 : 0);
            if (cell.code != ' ') {
                EXPECT_EQ(cell.foreground, inverse ? 0 : 7);
            }
        }
    }
    // The title card picture must have no cursor rectangle.
    EXPECT_FALSE(shown.cursor.has_value());
}

// A row that shows the picture is of the screen it is meant to be.
struct PictureRow {
    std::string_view name;
    std::string_view fileName;
    std::string_view text;
};

// Makes gtest print a failing parameter as its picture's file name instead of as raw bytes.
void PrintTo(const PictureRow& row, std::ostream* out) {
    *out << row.fileName;
}

class SeriesPictureRows : public ::testing::TestWithParam<PictureRow> {};

TEST_P(SeriesPictureRows, ThePictureIsOfTheScreenItNames) {
    const PictureRow& expected = GetParam();
    ShownScreen shown = shownScreenOfSvg(svgOfPicture(pictureNamed(expected.fileName)));
    const std::string text = shownText(shown);
    // Putting a newline on both sides means the expected text must be a complete row, not part of
    // a longer one.
    EXPECT_NE(text.find("\n" + std::string(expected.text) + "\n"), std::string::npos)
        << "no row reads \"" << expected.text << "\" in\n"
        << text;
}

TEST(SeriesPictures, TheHighlightedWordOfTheTreatmentPageIsBlueAndNothingElse) {
    ShownScreen shown =
        shownScreenOfSvg(svgOfPicture(pictureNamed("curesheet-chiropractic-page-1.svg")));
    int blueCells = 0;
    for (int row = 1; row <= screenkit::ScreenModel::rowCount; ++row) {
        std::string blue;
        for (int column = 1; column <= screenkit::ScreenModel::columnCount; ++column) {
            const testing::ShownCell& cell = shown.at(row, column);
            // Blank cells are skipped, since they may have no glyph element and so no meaningful
            // foreground.
            if (cell.code == ' ') continue;
            // Every glyph on this page is either white (7) or the highlight colour (1).
            EXPECT_TRUE(cell.foreground == 1 || cell.foreground == 7)
                << "row " << row << ", column " << column;
            if (cell.foreground == 1) blue += static_cast<char>(cell.code);
        }
        blueCells += static_cast<int>(blue.size());
        if (!blue.empty()) {
            // Within any one row, the blue glyphs, joined in column order, must spell "cause".
            EXPECT_EQ(blue, "cause") << "row " << row;
        }
    }
    // Five blue cells in all means only one row holds the blue word, and holds it once.
    EXPECT_EQ(blueCells, 5);
}

// Each case is named after its `name` field, so a failure points to the row it was looking for.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesPictureRows,
    ::testing::Values(
        PictureRow{"TitleCardPrompt", "introsheet-title-card.svg",
                   "║     P R E S S   A N Y   K E Y   TO   S T A R T   P R O G R A M     ║"},
        PictureRow{"HangoverQuizScore", "quizsheet-hangover-quiz-score.svg",
                   "You answered yes to 5 out of 14 questions.  That comes out to  36%."},
        PictureRow{"HangoverQuizFooter", "quizsheet-hangover-quiz-score.svg",
                   "║   PRESS ANY KEY TO RETURN TO MENU                                  ║"},
        PictureRow{"ChiropracticHeading", "curesheet-chiropractic-page-1.svg",
                   "                            CHIROPRACTIC CURE"},
        PictureRow{"ChiropracticFooter", "curesheet-chiropractic-page-1.svg",
                   "║   PRESS ANY KEY TO CONTINUE                                        ║"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screenpictures
