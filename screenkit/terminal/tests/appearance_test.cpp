// The glyphs and colours a terminal without UTF-8 or without colours is given, checked on the
// test terminal through the renderer.

#include "screenkit/terminal/appearance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "screenkit/cp437.h"
#include "screenkit/terminal/renderer.h"
#include "screenkit/terminal/tests/test_terminal.h"

namespace screenkit {
namespace {

using ::testing::IsEmpty;
using testing::TestTerminal;

// Every SGR parameter in the bytes (an empty one counts as 0).
std::multiset<int> sgrParameters(std::string_view bytes) {
    std::multiset<int> parameters;
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
         at = bytes.find("\x1b[", at + 1)) {
        // The final byte of a control sequence is the first byte from @ to ~ after ESC [. Only
        // sequences ending in m are SGR; cursor moves and other sequences are skipped.
        const std::size_t end = bytes.find_first_of(
            "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", at + 2);
        if (end == std::string_view::npos || bytes[end] != 'm') continue;
        std::string_view body = bytes.substr(at + 2, end - at - 2);
        for (;;) {
            const std::size_t semicolon = body.find(';');
            // atoi of an empty piece is 0. So "\x1b[;1m" has the body ";1" and gives 0 and then 1,
            // and "\x1b[m" gives a single 0.
            parameters.insert(std::atoi(std::string(body.substr(0, semicolon)).c_str()));
            if (semicolon == std::string_view::npos) break;
            body.remove_prefix(semicolon + 1);
        }
    }
    return parameters;
}

TEST(AsciiGlyphs, EveryCodeHasAPrintableStandIn) {
    for (int code = 0; code < 256; ++code) {
        const char ascii = asciiOfCp437(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(ascii >= ' ' && ascii <= '~') << "code " << code;
        if (code >= 32 && code < 127) {
            EXPECT_EQ(ascii, code);
        }
    }
    const struct {
        const char* glyphs;
        const char* ascii;
    } samples[] = {
        {"╔══╗", "+==+"},           {"║  ║", "|  |"},           {"╚══╝", "+==+"},
        {"┌─┬┐", "+-++"},           {"│├┤┘", "|+++"},           {"╞═╡", "+=+"},
        {"░▒▓█", "####"},           {"Ç é ü Å ñ", "C e u A n"}, {"«»¿¡", "<>?!"},
        {"± ≥ ≤ ° ²", "+ > < o 2"},
    };
    for (const auto& sample : samples) {
        std::string shown;
        for (const char code : cp437OfUtf8(sample.glyphs)) {
            shown += asciiOfCp437(static_cast<std::uint8_t>(code));
        }
        EXPECT_EQ(shown, sample.ascii) << sample.glyphs;
    }
}

// A screen with the three pairs of the series side by side, blanks inside the inverse label,
// a blinking word and box glyphs.
ScreenModel pairsScreen(int variant) {
    ScreenModel screen;
    // The variant moves the label down and right by one, so each update has to redraw it somewhere
    // else.
    screen.setCursor(2 + variant, 3 + variant);
    screen.setColour(inverseColours);
    screen.writeText(" QUIZ MENU ");
    screen.setColour(normalColours);
    screen.writeText(" and ");
    screen.setColour(highlightColours);
    screen.writeText("migraine");
    // Foreground 23 is 16 or above, which the checks below expect to show as blink.
    screen.setColour({23, 0});
    screen.writeText(" blink ");
    screen.setColour(normalColours);
    screen.setCursor(10, 1);
    screen.writeText(cp437OfUtf8("╔═══╗ é ░"));
    if (variant >= 2) {  // reverse video up to the end of a row
        screen.setCursor(20, 75);
        screen.setColour(inverseColours);
        screen.writeText("      ");
    }
    if (variant % 2 == 1) {  // the label moves: reverse video has to go where it was
        screen.setCursor(2 + variant, 1);
        screen.setColour(inverseColours);
        screen.writeText("  ");
    }
    return screen;
}

TEST(NoColours, ReverseVideoAndBoldStandInForThePairsAndNoColourIsSent) {
    const TerminalAppearance appearance(GlyphSet::Unicode, ColourUse::None);
    const RenderOptions options{.appearance = &appearance};
    TerminalView view;
    TestTerminal terminal;
    std::string sent;
    // One view serves all four variants, so each update after the first only changes the previous
    // screen. The terminal keeps what earlier updates drew, so reverse video left behind would
    // fail a cell check.
    for (int variant = 0; variant < 4; ++variant) {
        const ScreenModel screen = pairsScreen(variant);
        const std::string update = renderUpdate(view, screen, options);
        sent += update;
        terminal.feed(update);
        ASSERT_THAT(terminal.errors(), IsEmpty()) << "variant " << variant;
        for (int row = 1; row <= ScreenModel::rowCount; ++row) {
            for (int column = 1; column <= ScreenModel::columnCount; ++column) {
                const Cell& want = screen.cell(row, column);
                const TestTerminal::Cell& shown = terminal.cell(row, column);
                const bool blank = want.code == ' ';
                SCOPED_TRACE("variant " + std::to_string(variant) + " row " + std::to_string(row) +
                             " column " + std::to_string(column));
                // Without colours the glyphs are still the Unicode ones.
                EXPECT_EQ(shown.glyph, unicodeOfCp437(want.code));
                // 39 and 49 are the terminal's default colours, so no cell may get any colour.
                EXPECT_EQ(shown.foreground, 39);
                EXPECT_EQ(shown.background, 49);
                EXPECT_EQ(shown.reverse, want.colour == inverseColours);
                // Bold and blink leave a blank looking the same, so they are checked only where a
                // glyph shows; reverse video shows on blanks too and is checked on every cell.
                if (!blank) {
                    EXPECT_EQ(shown.bold, want.colour == highlightColours);
                    EXPECT_EQ(shown.blink, want.colour.foreground >= 16);
                }
            }
        }
    }
    // The end has to leave the attributes reset, so the shell's prompt is plain.
    terminal.feed(renderEnd(view, pairsScreen(0), options));
    EXPECT_TRUE(terminal.attributesReset());
    // Only reset, bold and its off 22, reverse 7 and 27, and blink 5 and 25 may be sent; any
    // colour parameter fails the test.
    for (const int parameter : sgrParameters(sent)) {
        EXPECT_TRUE(parameter == 0 || parameter == 1 || parameter == 22 || parameter == 7 ||
                    parameter == 27 || parameter == 5 || parameter == 25)
            << "SGR " << parameter;
    }
}

TEST(AsciiOnly, NoByteAboveAsciiReachesTheTerminal) {
    const TerminalAppearance appearance(GlyphSet::Ascii, ColourUse::Palette);
    const RenderOptions options{.appearance = &appearance};
    ScreenModel screen;
    for (int code = 0; code < 256; ++code) {
        // Four rows of 64 codes each: code 200 goes to row 4, column 9.
        screen.setCell(1 + code / 64, 1 + code % 64, static_cast<std::uint8_t>(code));
    }
    screen.setCursor(8, 1);
    screen.writeText(cp437OfUtf8("╞═══╡ Hello ║"));
    TerminalView view;
    const std::string bytes =
        renderUpdate(view, screen, options) + renderEnd(view, screen, options);
    // Every byte stays below 128, including the escape sequences and the end.
    for (const char byte : bytes) ASSERT_LT(static_cast<unsigned char>(byte), 128);
    TestTerminal terminal;
    terminal.feed(bytes);
    EXPECT_THAT(terminal.errors(), IsEmpty());
    EXPECT_EQ(terminal.rowText(8).substr(0, 13), "+===+ Hello |");
    // Columns 33 to 48 of row 4 hold codes 224 to 239.
    EXPECT_EQ(terminal.rowText(4).substr(32, 16), "aBGpSsutFOOd8fen");
}

}  // namespace
}  // namespace screenkit
