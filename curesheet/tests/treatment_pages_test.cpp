// The treatment pages: their shape and fixed texts in the topic table, and how each page shows
// them on the screen.

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "curesheet/cure_chapter.h"
#include "screenkit/headless_backend.h"
#include "screenkit/tests/screen_test_support.h"

namespace curesheet {
namespace {

using screenkit::ColourPair;
using screenkit::FramedPage;
using screenkit::highlightColours;
using screenkit::MenuEntry;
using screenkit::normalColours;
using screenkit::PageRow;
using screenkit::RowKind;
using screenkit::TextPiece;

// The pages the menu entry of `key` opens.
std::span<const FramedPage> pagesOf(std::string_view key) {
    // A linear search in menu order, so with duplicate keys the first entry wins. The span
    // returned refers to the menu's own pages, not to a copy.
    for (const MenuEntry& entry : treatmentMenu.entries) {
        if (entry.key == key) return entry.opens.pages;
    }
    // An unknown key stops the test with an exception instead of returning an empty span, so a
    // mistyped key in a case table cannot pass silently.
    throw std::invalid_argument("no topic with key " + std::string(key));
}

// Joins the texts of all pieces and ignores their colours and columns. A row with no pieces gives
// an empty string.
std::string textOf(const PageRow& line) {
    std::string text;
    for (const TextPiece& piece : line.pieces()) text += piece.text;
    return text;
}

// The row that a page puts on a screen row.
const PageRow& lineOnRow(std::string_view key, int pageNumber, int row) {
    // `pageNumber` counts from 1, as the pages are numbered on screen.
    const FramedPage& page = pagesOf(key)[pageNumber - 1];
    // Turns a screen row into an index into the page's rows. In the data, topic 1 page 1 row 5 is
    // the fourth table entry, index 3, which puts the first page row on screen row 2.
    const int index = row - screenkit::firstRowOfPage;
    // Rows past the end of a short page, or above its first row, throw instead of reading outside
    // the table.
    if (index < 0 || index >= static_cast<int>(page.rows.size())) {
        throw std::out_of_range("no row on row " + std::to_string(row));
    }
    return page.rows[index];
}

// Returns the first heading row of the page, or null when the page has none. The topic table test
// relies on the null to tell first pages from later ones.
const PageRow* headingOf(const FramedPage& page) {
    for (const PageRow& row : page.rows) {
        if (row.kind() == RowKind::Heading) return &row;
    }
    return nullptr;
}

// A page's rows from row 2: 'H' for its heading, '#' for a row of text and '.' for a blank row.
std::string shapeOf(const FramedPage& page) {
    std::string shape;
    for (const PageRow& row : page.rows) {
        // A heading is checked before emptiness, so a heading row always shows as 'H'. Any other
        // row with no pieces is '.', and the rest are '#'.
        shape += row.kind() == RowKind::Heading ? 'H' : row.pieces().empty() ? '.' : '#';
    }
    return shape;
}

// One topic's expectations: its menu key, the heading text and column of its first page, and one
// shape string per page in page order.
struct TopicShape {
    std::string_view key;
    std::string_view heading;
    int headingColumn;
    std::vector<std::string_view> pages;
};

TEST(TopicTable, EveryTopicHasItsHeadingPagesRowsAndBlankRows) {
    // Listed in menu order. Topic 1's ".H.###.##.####.###" reads as: blank, heading, blank, three
    // text rows, blank, two, blank, four, blank, three. That makes eighteen rows, screen rows 2 to
    // 19.
    const std::vector<TopicShape> topics = {
        {"1", "ACUPUNCTURE CURE", 29, {".H.###.##.####.###"}},
        {"2", "ALEXANDER TECHNIQUE CURE", 26, {"..H.#####.###.###"}},
        {"3",
         "ASTROLOGY \"CURE\"",
         30,
         {".H.##.#.######.###", ".##.#####.#####.##", ".#.##############", ".####.#####.###.##"}},
        {"4",
         "CHIROPRACTIC CURE",
         29,
         {".H.###.###.####.##", "#####.###.###.####", ".###.###.###.###"}},
        {"5", "ELECTROCONVULSIVE THERAPY CURE", 23, {".H.#####.#####.#.#", ".#####.#####.##.##"}},
        {"6", "FAITH HEALING", 30, {".H.##.###.###.####"}},
        {"7", "HEALTH TONIC CURES", 28, {".H.##.#.####.#.###", ".##.#.#####.###.##"}},
        {"8",
         "HERBAL CURES",
         30,
         {".H.##.###.##.##.##", ".##.##.###.##.##.#", ".##.##.##.##.##.##", ".##.###.#####.####"}},
        {"9", "HOMEOPATHIC CURES", 29, {".H.#######.####.#.", ".###.###.#.#.##.##"}},
    };
    // The count is asserted first, so indexing `treatmentMenu.entries[t]` below stays inside the
    // menu.
    ASSERT_EQ(treatmentMenu.entries.size(), topics.size());
    for (std::size_t t = 0; t < topics.size(); ++t) {
        const TopicShape& expected = topics[t];
        const MenuEntry& entry = treatmentMenu.entries[t];
        SCOPED_TRACE("topic " + std::string(expected.key));
        EXPECT_EQ(entry.key, expected.key);
        // A fatal assert, because `expected.pages[p]` is indexed by the entry's page count in the
        // loop that follows.
        ASSERT_EQ(entry.opens.pages.size(), expected.pages.size());
        for (std::size_t p = 0; p < entry.opens.pages.size(); ++p) {
            const FramedPage& page = entry.opens.pages[p];
            SCOPED_TRACE("page " + std::to_string(p + 1));
            EXPECT_EQ(shapeOf(page), expected.pages[p]);
            const PageRow* heading = headingOf(page);
            // Fails both when a first page lacks a heading and when a later page has one.
            ASSERT_EQ(heading != nullptr, p == 0) << "only a first page has a heading";
            if (heading) {
                EXPECT_EQ(textOf(*heading), expected.heading);
                EXPECT_EQ(heading->column(), expected.headingColumn);
            }
        }
    }
}

// For every page of every topic, this checks the bounds each row must keep: its screen row, the
// blank row after a heading, the row kinds, the line length, and the characters of each piece.
TEST(TopicTable, EveryLineFitsOnItsRowAboveTheFooter) {
    for (const MenuEntry& entry : treatmentMenu.entries) {
        const std::span<const FramedPage> pages = entry.opens.pages;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const FramedPage& page = pages[p];
            SCOPED_TRACE("topic " + std::string(entry.key) + " page " + std::to_string(p + 1));
            // The last row of the page must land on screen row 19 or above, leaving the rows below
            // it to the footer.
            EXPECT_LE(screenkit::screenRowOf(page.rows.size() - 1), 19);
            // The menu entry's own line is checked with each page's rows, so it is checked once
            // for every page of its topic.
            std::vector<const PageRow*> lines = {&entry.line};
            for (std::size_t i = 0; i < page.rows.size(); ++i) {
                const PageRow& row = page.rows[i];
                lines.push_back(&row);
                if (row.kind() == RowKind::Heading) {
                    // A heading in the last row would have no row under it, so this fatal check
                    // guards the `i + 1` index on the next line.
                    ASSERT_LT(i + 1, page.rows.size());
                    EXPECT_TRUE(page.rows[i + 1].isBlank()) << "a blank row under the heading";
                }
                // Blank rows pass this check as well, so a blank row is expected to report itself
                // as text with no pieces.
                EXPECT_TRUE(row.kind() == RowKind::Text || row.kind() == RowKind::Heading);
            }
            for (const PageRow* line : lines) {
                const std::string text = textOf(*line);
                // The limit counts bytes of the joined text, not screen columns.
                EXPECT_LE(text.size(), 72u) << text;
                for (const TextPiece& piece : line->pieces()) {
                    EXPECT_FALSE(piece.text.empty()) << text;
                    // The cast makes bytes of 128 and above compare as large, so only control
                    // characters below the space fail.
                    for (char c : piece.text) EXPECT_GE(static_cast<unsigned char>(c), 32) << text;
                }
            }
        }
    }
}

// A pattern for the text of one piece: '*' stands for any run of characters, '#' for one
// character that is not a blank; everything else stands for itself.
bool matches(std::string_view pattern, std::string_view text) {
    // An empty pattern matches only an empty text, which ends each branch of the recursion.
    if (pattern.empty()) return text.empty();
    // Tries every split, from taking nothing to taking the whole rest of the text. For example,
    // "*." against "ab." fails at skips 0 and 1 and succeeds at skip 2.
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= text.size(); ++skip) {
            if (matches(pattern.substr(1), text.substr(skip))) return true;
        }
        return false;
    }
    // Any pattern character other than '*' needs one character of text, so text that is used up
    // cannot match.
    if (text.empty()) return false;
    // '#' accepts any character but a blank, so " #*" says the piece goes on after the blank with
    // a word, not with more blanks.
    const bool same =
        pattern.front() == '#' ? text.front() != ' ' : pattern.front() == text.front();
    return same && matches(pattern.substr(1), text.substr(1));
}

// One expected piece. The colour defaults to normal, so only highlighted pieces need to name one.
struct ExpectedPiece {
    std::string_view pattern;
    ColourPair colour = normalColours;
};

// One row to check. `page` and `row` are given as on screen, page from 1 and row from 2, and
// `pieces` must match the row's pieces one for one.
struct LineCase {
    std::string_view key;
    int page;
    int row;
    std::vector<ExpectedPiece> pieces;
};

// A piece that is exactly one quotation mark in normal colours, which is how the topic tables
// build quoted words.
constexpr ExpectedPiece q{"\""};

// The texts that are fixed word for word, the first words of each topic, the heads of the list
// entries with the blanks after them, the hyphenations, and the pieces of quoted and
// highlighted words.
TEST(TopicTable, FixedTextsArePieceForPiece) {
    const ColourPair blue = highlightColours;
    // Each case pins the piece boundaries as well as the text. {"1", 1, 9, ...} expects "* " then
    // a lone quotation mark then "The ", which is the split of the acupuncture row that opens the
    // quoted title.
    const std::vector<LineCase> cases = {
        {"1", 1, 5, {{"Acupuncture is an ancient Chinese science *"}}},
        {"1", 1, 9, {{"* "}, q, {"The "}}},
        {"1", 1, 10, {{"Doctrine of the Seven Recipes"}, q, {"."}}},
        {"2", 1, 6, {{"The Alexander Technique is a method *"}}},
        {"3", 1, 5, {{"Astrology is the *"}}},
        {"3", 1, 8, {{"The signs are:"}}},
        {"3", 2, 10, {{"* "}, q, {"scientific"}, q, {" astrologers."}}},
        {"3", 3, 3, {{"Severity of headaches by sign:"}}},
        {"3", 4, 3, {{"Due to space limitations*"}}},
        {"4", 1, 5, {{"Chiropractic is a system of therapy *"}}},
        {"4", 1, 16, {{"* "}, {"cause", blue}, {" treated."}}},
        {"5", 1, 5, {{"Electroconvulsive therapy (ECT) *"}}},
        {"5", 1, 19, {{"1.  Migraine occurs *"}}},
        {"5", 2, 9, {{"2. The second reason *"}}},
        {"6", 1, 5, {{"\"*", blue}}},
        {"6", 1, 6, {{"*\"--III John 1:2", blue}}},
        {"6", 1, 8, {{"The word "}, q, {"headache"}, q, {" #*"}}},
        {"6", 1, 9, {{"expression "}, q, {"driving out the devils"}, q, {" #*"}}},
        {"6", 1, 10, {{"*to migraine pain."}}},
        {"7", 1, 5, {{"Here are a few popular health drinks *"}}},
        {"7", 1, 8, {{"NATURE'S OWN TONIC:", blue}}},
        {"7", 1, 10, {{"5 tablespoons of wheat germ          Mix ingredients and"}}},
        {"7", 1, 11, {{"4 brewer's yeast tablets             consume each morning"}}},
        {"7", 1, 12, {{"4 tablespoons of tofu                to purify system and"}}},
        {"7", 1, 13, {{"one glass of carrot juice            prevent headaches."}}},
        {"7", 1, 15, {{"DOVA'S MIX", blue}}},
        {"7", 1, 17, {{"Large glass of prune juice           Ingredients should be"}}},
        {"7", 1, 18, {{"2 tablespoons of lemon juice         thoroughly mixed and "}}},
        {"7", 1, 19, {{"3 tablespoons of honey               consumed at noon or "}}},
        {"7", 2, 3, {{"3 tablespoons crushed sesame seeds          early p.m."}}},
        {"7", 2, 4, {{"2 tablespoons of yoghurt"}}},
        {"7", 2, 6, {{"VIT-A-BREW", blue}}},
        {"7", 2, 8, {{"2 cups warm organic apple juice             Mix thoroughly"}}},
        {"7", 2, 9, {{"1 tablespoon of barley                      and take with"}}},
        {"7", 2, 10, {{"1 teaspoon parsley                          evening meal"}}},
        {"7", 2, 11, {{"a pinch sea salt"}}},
        {"7", 2, 12, {{"2 teaspoons of organic honey"}}},
        {"8", 1, 5, {{"Here are some of the herbs *"}}},
        {"8", 1, 8, {{"1.  BUTCHER'S BROOM (Ruscus Aculeatus).  #*"}}},
        {"8", 1, 12, {{"2.  CUDWEED (Gnaphalium Vulgare). A/k/a *"}}},
        {"8", 1, 15, {{"3.  DUCKWEED (Lens Palustris) A/k/a *"}}},
        {"8", 1, 18, {{"4.  FENNEL (SOW OR HOG'S) (Peucedanum Officinale).  A/k/a #*#-"}}},
        {"8", 2, 6, {{"5.  HOREHOUND (Marubium Vulgare)  #*"}}},
        {"8", 2, 9, {{"6.  IVY-TREE (Hedera Helix)  #*"}}},
        {"8", 2, 13, {{"7. MOSS (GROUND) (Lychen Terrestris).  #*"}}},
        {"8", 2, 16, {{"8. PEACH-TREE (Amygdalus Persica)  #*"}}},
        {"8", 2, 19, {{"9.  POPPY (WHITE OR OPIUM) (Papaver Somniferum).  #*"}}},
        {"8", 3, 6, {{"10.  ROSE HIP (Rosa Canina).  #*"}}},
        {"8", 3, 9, {{"11.  SELF-HEAL (Prunella Vulgaris)  #*"}}},
        {"8", 3, 12, {{"12.  SUCCORY (WILD) (Cichorium Intybus)  #*"}}},
        {"8", 3, 15, {{"13.  THORNBERRY (BLACK) (Acacia Germanica)  #*"}}},
        {"8", 3, 18, {{"14.  VALERIAN (TRUE WILD) (Valeriana Sylvestris)  #*"}}},
        {"8", 4, 3, {{"15.  VIOLET (Viola Odorata)  #*"}}},
        {"8", 4, 6, {{"16.  FEVERFEW.  #*"}}},
        {"8", 4, 10, {{"17.  CHINESE HERBS.  #*"}}},
        {"8", 4, 16, {{"WARNING--WARNING  #*"}}},
        {"9", 1, 5, {{"Homeopathy comes from the Greek words *"}}},
        {"9", 1, 18, {{"Here are some suggested homeopathic medicines:"}}},
        {"9", 2, 3, {{"1.  BELLADONNA #* pre-"}}},
        {"9", 2, 4, {{"scribed *"}}},
        {"9", 2, 7, {{"2.  BRYONIA #*"}}},
        {"9", 2, 11, {{"3. NUX VOMICA #*"}}},
        {"9", 2, 13, {{"4. GELSEMIUM #*"}}},
        {"9", 2, 15, {{"5. PULSATILLA #*"}}},
        {"9", 2, 18, {{"* homeo-"}}},
        {"9", 2, 19, {{"pathic *"}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE("topic " + std::string(c.key) + " page " + std::to_string(c.page) + " row " +
                     std::to_string(c.row));
        // Pieces are compared by position, so a row split differently fails even when its joined
        // text is the same.
        const auto pieces = lineOnRow(c.key, c.page, c.row).pieces();
        // On a count mismatch the message prints the whole row. It is fetched again only in that
        // failure path.
        ASSERT_EQ(pieces.size(), c.pieces.size()) << textOf(lineOnRow(c.key, c.page, c.row));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(matches(c.pieces[i].pattern, pieces[i].text))
                << "'" << pieces[i].text << "' against '" << c.pieces[i].pattern << "'";
            EXPECT_EQ(pieces[i].colour, c.pieces[i].colour) << pieces[i].text;
        }
    }
}

// Pins the exact byte lengths of a few rows, so blanks inside or at the end of them cannot be lost
// or added unnoticed.
TEST(TopicTable, LinesOfGivenLengthKeepIt) {
    struct LengthCase {
        std::string_view key;
        int page;
        int row;
        std::size_t length;
    };
    const LengthCase cases[] = {
        {"6", 1, 5, 64},   // the verse
        {"6", 1, 6, 53},   // the verse with its reference
        {"6", 1, 13, 72},  // the longest line of all, one trailing blank included
    };
    for (const LengthCase& c : cases) {
        EXPECT_EQ(textOf(lineOnRow(c.key, c.page, c.row)).size(), c.length)
            << "topic " << c.key << " row " << c.row;
    }
    // The length alone could also come from a blank elsewhere, so the trailing blank is checked on
    // its own.
    EXPECT_TRUE(textOf(lineOnRow("6", 1, 13)).ends_with(" "));

    // Of the first four topics the longest line is on the last page of the astrology topic.
    std::size_t longest = 0;
    std::size_t longestOnAstrologyPage4 = 0;
    for (std::string_view key : {"1", "2", "3", "4"}) {
        const std::span<const FramedPage> pages = pagesOf(key);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const PageRow& line : pages[p].rows) {
                longest = std::max(longest, textOf(line).size());
                // Pages are counted from 1 here, so `p + 1 == 4` picks the fourth astrology page.
                if (key == "3" && p + 1 == 4) {
                    longestOnAstrologyPage4 =
                        std::max(longestOnAstrologyPage4, textOf(line).size());
                }
            }
        }
    }
    // Both maxima are 71, so no row of topics 1 to 4 is longer than the row on astrology page 4.
    EXPECT_EQ(longest, 71u);
    EXPECT_EQ(longestOnAstrologyPage4, 71u);
}

// This test checks the menu line of every entry, trailing blanks included, and that the keys run
// "1" to "9" in menu order.
TEST(TopicTable, MenuLinesAreExactBlanksIncluded) {
    const std::vector<std::string_view> lines = {
        " (1)  ACUPUNCTURE",
        " (2)  ALEXANDER TECHNIQUE",
        " (3)  ASTROLOGY \"CURE\"",
        " (4)  CHIROPRACTIC ",
        " (5)  ELECTROCONVULSIVE THERAPY",
        " (6)  FAITH HEALING ",
        " (7)  HEALTH TONIC ",
        " (8)  HERBAL",
        " (9)  HOMEOPATHIC CURES",
    };
    // Fixes the menu at nine entries, which also keeps '1' + i below within the digits.
    ASSERT_EQ(treatmentMenu.entries.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(textOf(treatmentMenu.entries[i].line), lines[i]);
        EXPECT_EQ(treatmentMenu.entries[i].key, std::string(1, static_cast<char>('1' + i)));
    }
    // The quotation marks of line 3 and of the astrology heading are pieces of their own.
    ASSERT_NE(headingOf(pagesOf("3")[0]), nullptr);
    // The same piece split is required of the menu line of topic 3 and of the astrology heading.
    // The null check just above keeps the second pointer valid.
    for (const PageRow* line : {&treatmentMenu.entries[2].line, headingOf(pagesOf("3")[0])}) {
        const auto pieces = line->pieces();
        // Four pieces: the text before the quote, the opening mark, "CURE", and the closing mark,
        // all in normal colours.
        ASSERT_EQ(pieces.size(), 4u);
        EXPECT_EQ(pieces[1].text, "\"");
        EXPECT_EQ(pieces[2].text, "CURE");
        EXPECT_EQ(pieces[3].text, "\"");
        for (const TextPiece& piece : pieces) EXPECT_EQ(piece.colour, normalColours);
    }
}

// Shows the pages of a topic as the menu's choice does and returns the screen as it stands at
// the key of page `pageNumber`.
screenkit::ScreenModel screenOfPage(std::span<const FramedPage> pages, int pageNumber) {
    // The script holds one key per page, so every page, the last one included, gets the key it
    // waits for.
    screenkit::HeadlessBackend backend(screenkit::KeyScript().type(std::string(pages.size(), 'Q')));
    screenkit::Console console(backend);
    screenkit::showPages(console, pages, screenkit::prompts::returnToMenu);
    // The backend records one screen per key read, so the count must equal the page count.
    EXPECT_EQ(backend.screensAtKeys().size(), pages.size());
    EXPECT_EQ(console.screen().cursorRow(), 1) << "the last page clears the screen after its key";
    // Uses `at`, so a page number beyond the topic throws instead of reading past the recorded
    // screens.
    return backend.screensAtKeys().at(pageNumber - 1);
}

// Reads `count` cells of one row, starting at `column`, as a string to compare with a piece text.
std::string cellsOf(const screenkit::ScreenModel& screen, int row, int column, std::size_t count) {
    std::string codes;
    for (std::size_t i = 0; i < count; ++i) {
        // Each cell code is narrowed to a char, so the comparison works byte for byte on pieces
        // whose characters are single bytes.
        codes += static_cast<char>(screen.cell(row, column + static_cast<int>(i)).code);
    }
    return codes;
}

// Every piece of every page stands where its row and the pieces before it put it, in its own
// colours; nothing else on the page is coloured, so a highlighted piece is always followed by
// normal colours again.
TEST(TreatmentPage, ShowsEachPieceAtItsPlaceAndColoursNothingElse) {
    for (const MenuEntry& entry : treatmentMenu.entries) {
        const std::span<const FramedPage> pages = entry.opens.pages;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const FramedPage& page = pages[p];
            SCOPED_TRACE("topic " + std::string(entry.key) + " page " + std::to_string(p + 1));
            const screenkit::ScreenModel screen = screenOfPage(pages, static_cast<int>(p + 1));

            // Sized 26 by 81 so that screen rows 1 to 25 and columns 1 to 80 index it directly.
            // Row 0 and column 0 are unused.
            std::vector<std::vector<ColourPair>> colours(
                26, std::vector<ColourPair>(81, normalColours));
            for (std::size_t i = 0; i < page.rows.size(); ++i) {
                const int row = screenkit::screenRowOf(i);
                // A row's pieces start at the row's column and follow one another with no gap.
                // `column` advances by each piece's length.
                int column = page.rows[i].column();
                for (const TextPiece& piece : page.rows[i].pieces()) {
                    EXPECT_EQ(cellsOf(screen, row, column, piece.text.size()), piece.text)
                        << "row " << row << " column " << column;
                    for (std::size_t c = 0; c < piece.text.size(); ++c) {
                        colours[row][column + c] = piece.colour;
                    }
                    // For example, in chiropractic page 1 the row "underlying " (11 bytes) puts
                    // the highlighted "cause" at column 12.
                    column += static_cast<int>(piece.text.size());
                }
            }
            // Every cell of the screen is compared, header and footer included. Any cell not
            // covered by a piece must be in normal colours.
            for (int row = 1; row <= 25; ++row) {
                for (int column = 1; column <= 80; ++column) {
                    EXPECT_EQ(screen.cell(row, column).colour, colours[row][column])
                        << "row " << row << " column " << column;
                }
            }
            // Starts at the screen row after the page's last row and stops at row 19. A page of
            // eighteen rows gives row 20, so the loop does nothing.
            for (int row = screenkit::screenRowOf(page.rows.size()); row < 20; ++row) {
                EXPECT_EQ(screenkit::screenRows(screen)[row - 1], "") << "row " << row;
            }
        }
    }
}

using screenkit::testing::rowsOfFigure;

// The footer of every page but the last of a topic.
constexpr std::string_view kFooterContinue = R"(
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)";

// The footer of the last page of a topic, which leads back to the menu.
constexpr std::string_view kFooterReturn = R"(
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)";

// A framed page: the header with its label, body rows 2 to 19 as given, the footer.
std::vector<std::string> framedPage(int pageNumber, std::string_view body,
                                    std::string_view footer) {
    // The body figure supplies rows 2 to 19. Resizing to 18 pads a short figure with empty rows
    // and cuts a longer one.
    std::vector<std::string> rows = rowsOfFigure(body);
    rows.resize(18);
    // The header row with the page number goes in front, so the body starts on screen row 2.
    rows.insert(rows.begin(), "════════════════════════════════ PAGE " +
                                  std::to_string(pageNumber) + " ══════════════════════════════");
    const std::vector<std::string> footerRows = rowsOfFigure(footer);
    // Only the first four footer rows are taken, so a figure with extra rows would not lengthen
    // the expected screen.
    rows.insert(rows.end(), footerRows.begin(), footerRows.begin() + 4);
    return screenkit::testing::rowsOf(rows);
}

// The coloured runs of a screen as "row:column:text".
std::vector<std::string> colouredRuns(const screenkit::ScreenModel& screen) {
    // Scans row by row. Each maximal run of non-normal cells on one row becomes one entry, so
    // "16:12:cause" is a run that starts at row 16, column 12.
    std::vector<std::string> runs;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // The `++column` of the for loop then steps past the normal cell that ended the run.
            if (screen.cell(row, column).colour == normalColours) continue;
            std::string run = std::to_string(row) + ":" + std::to_string(column) + ":";
            // Runs stop at the row's end, and two adjacent pieces in different non-normal colours
            // would merge into one run.
            while (column <= 80 && screen.cell(row, column).colour != normalColours) {
                run += static_cast<char>(screen.cell(row, column++).code);
            }
            runs.push_back(run);
        }
    }
    return runs;
}

// A page given as it must appear, with the runs in `colouredRuns` order, which is row by row and
// left to right. An empty list means nothing on the page is coloured.
struct WholePage {
    std::string_view key;
    int page;
    std::string_view body;  // rows 2 to 19
    std::vector<std::string> colouredRuns;
};

TEST(TreatmentPage, PagesGivenInFullAppearCellForCell) {
    // clang-format off
    // (the figures read best as the screens they show)
    const std::vector<WholePage> pages = {
        {"3", 1, R"(

                             ASTROLOGY "CURE"

Astrology is the study of the positions of the sun, the moon, the
planets and the stars, and of their influence on human affairs.

The signs are:

AQUARIUS (Jan 20-Feb 19) Tiger     PISCES (Feb 20-Mar 21) Rabbit
ARIES (Mar 22-Apr 20) Dragon       TAURUS (Apr 21-May 21) Snake
GEMINI (May 22-Jun 22) Horse       CANCER (Jun 23-Jul 23) Goat
LEO (Jul 24-Aug 23) Monkey         VIRGO (Aug 24-Sep 23) Rooster
LIBRA (Sep 24-Oct 23) Dog          SCORPIO (Oct 24-Nov 22) Pig
SAGITTARIUS (Nov 23-Dec 22) Rat    CAPRICORN (Dec 23-Jan 19) Buffalo

Scientists argue whether astrology is truly a science.  Opinions on
the question differ widely.  In recent years, however, astrology has
become more widely accepted, and that acceptance has reached as high)",
         {}},
        {"3", 3, R"(

Severity of headaches by sign:

CAPRICORN (12/23 to 1/19)  Very Severe
AQUARIUS (1/20 to 2/19) Mixed
PISCES (2/20 to 3/21) Headaches are rare unless married to a Virgo.
This combination leads to severe headaches for a Pisces.
ARIES (3/22 to 4/20) Severe.
TAURUS (4/21 to 5/21) Mild.
GEMINI (5/22 to 6/22) Mild.
CANCER (6/23 to 7/23) Generally mild depending on the house.
LEO (7/24 to 8/23) Mild.
VIRGO (8/24 to 9/23) Own headaches rare but gives them to others.
LIBRA (9/24 to 10/23) Few or no headaches
SCORPIO (10/24 to 11/22) Variable by house
SAGITTARIUS (11/23 to 12/22) Severe in Summer months and mild
the rest of the year.)",
         {}},
        {"4", 2, R"(
face, the neck and the shoulders.  The tension in these muscles and
nerves dilates the arteries that lead to the brain.  The only lasting
cure is to manipulate the taut muscles back into alignment.  Once
they are aligned, the tightness goes, and with it the pressure on the
arteries, which relieves the swelling.

The main area of manipulation is the cervical vertebrae, the bones of
the neck.  From there the nerves lead to the scalp, the head and the
brain.

Once the cervical spine, or the whole spine if need be, has been
aligned, the causes of the headache should be gone, and the relief
should last a long time or even for good.

If nothing else has helped you, chiropractic deserves consideration.
The next page gives the addresses of the national chiropractic
organisations.  If you write to us, we will gladly send you the
address of the chiropractic organisation in your own state.)",
         {}},
        {"7", 1, R"(

                           HEALTH TONIC CURES

Here are a few popular health drinks that will help you to get rid
of your headaches.

NATURE'S OWN TONIC:

5 tablespoons of wheat germ          Mix ingredients and
4 brewer's yeast tablets             consume each morning
4 tablespoons of tofu                to purify system and
one glass of carrot juice            prevent headaches.

DOVA'S MIX

Large glass of prune juice           Ingredients should be
2 tablespoons of lemon juice         thoroughly mixed and
3 tablespoons of honey               consumed at noon or)",
         {"8:1:NATURE'S OWN TONIC:", "15:1:DOVA'S MIX"}},
        {"7", 2, R"(

3 tablespoons crushed sesame seeds          early p.m.
2 tablespoons of yoghurt

VIT-A-BREW

2 cups warm organic apple juice             Mix thoroughly
1 tablespoon of barley                      and take with
1 teaspoon parsley                          evening meal
a pinch sea salt
2 teaspoons of organic honey

There are literally thousands of elixirs and brews for curing all
kinds of illnesses.  Your local library or health-food store can
give you more information about them.

An important point about these natural medicines is that they have
no unwanted side effects.)",
         {"6:1:VIT-A-BREW"}},
        {"8", 3, R"(

juice of the plant, made into a powder.  It is an effective pain
killer, but it has many undesirable after-effects.

10.  ROSE HIP (Rosa Canina).  Also called wild briar.  An ointment
made of rose hips cools the head.

11.  SELF-HEAL (Prunella Vulgaris)  A juice made of the leaves is
applied to the forehead and the temples.

12.  SUCCORY (WILD) (Cichorium Intybus)  A drink made with this herb
is supposed to help children with headaches.

13.  THORNBERRY (BLACK) (Acacia Germanica)  A lotion made from the
leaves eases pains in the head.

14.  VALERIAN (TRUE WILD) (Valeriana Sylvestris)  The root is said
to be an excellent medicine for headaches.)",
         {}},
        {"4", 1, R"(

                            CHIROPRACTIC CURE

Chiropractic is a system of therapy that treats disease by working
with the hands on the spinal column and other structures of the body.
One who practises chiropractic is called a chiropractor.

Chiropractors divide the disorders of the body into two kinds: (1)
organic disorders and (2) musculoskeletal disorders.  Headaches
belong to the second kind.

Chiropractors hold that aspirin and the other pain-killers only cover
up the pain; they bring no permanent cure.  Instead of taking them,
the headache sufferer should go to a chiropractor and have the
underlying cause treated.

In the chiropractor's view, migraine and tension headaches come from
taut muscles and constricted nerves in the forehead, the temples, the)",
         {"16:12:cause"}},
    };
    // clang-format on
    for (const WholePage& expected : pages) {
        SCOPED_TRACE("topic " + std::string(expected.key) + " page " +
                     std::to_string(expected.page));
        const std::span<const FramedPage> pages = pagesOf(expected.key);
        // The last page of a topic must show the return footer; every other page shows the
        // continue footer.
        const bool lastPage = expected.page == static_cast<int>(pages.size());
        const screenkit::ScreenModel screen = screenOfPage(pages, expected.page);
        // Compares the whole screen, row for row, with the header, the given body and the footer.
        EXPECT_EQ(
            screenkit::screenRows(screen),
            framedPage(expected.page, expected.body, lastPage ? kFooterReturn : kFooterContinue));
        // A separate check, since two screens with the same characters can still differ in colour.
        EXPECT_EQ(colouredRuns(screen), expected.colouredRuns);
    }
}

// Topic 6 is not given as a full figure. Only its colouring is pinned here: two runs, one on each
// of the first two verse rows.
TEST(TreatmentPage, FaithHealingVerseIsBlueAndTheRestNormal) {
    const screenkit::ScreenModel screen = screenOfPage(pagesOf("6"), 1);
    const std::vector<std::string> runs = colouredRuns(screen);
    // A fatal check, because runs[0] and runs[1] are read below.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].starts_with("5:1:\"")) << runs[0];
    EXPECT_TRUE(runs[1].starts_with("6:1:")) << runs[1];
    EXPECT_TRUE(runs[1].ends_with("--III John 1:2")) << runs[1];
}

}  // namespace
}  // namespace curesheet
